#!/usr/bin/env bash
# bench/compare-with-floor.sh [RECORDS]: the converter against the input/output floor and against
# awk, in one go on one generated delimited inventory (default 1,200,000 records). Builds the
# Release converter and generator, generates the file with its settings, checks that the converter
# and bench/convert.awk write the same bytes (and stops loudly when they do not), then times the
# converter (one thread, and every core when it has --jobs), `cat in > out` and the awk program,
# round after round, and prints the medians as Markdown tables with the ratios and the converter's
# peak memory. TASKSET_CPUS=3 (or 2,3 ...) pins every run; mawk is used when installed, else awk.
set -euo pipefail
# shellcheck source=bench/bench-common.sh
source "$(dirname "$0")/bench-common.sh"

[ $# -le 1 ] || fail "usage: bench/compare-with-floor.sh [RECORDS]"
records=${1:-1200000}
check_records "$records"

if command -v mawk >/dev/null; then
  awk_program=mawk
  awk_name="mawk $(mawk -W version 2>&1 | awk 'NR == 1 { print $2; exit }')"
else
  awk_program="awk"
  awk_name="$(basename "$(readlink -f "$(command -v awk)")"), as mawk is not installed"
fi

build_release
work=$(mktemp -d "${TMPDIR:-/tmp}/tallyform-floor.XXXXXX")
trap 'rm -rf "$work"' EXIT
generate_delimited "$work" "$records"
settings=$work/inventory.fmt
input=$work/inventory.csv
input_bytes=$(stat -c %s "$input")

# The runs, each by a short name: the converter on one thread (and on every core), cat, awk.
one_thread=()
runs=(one)
parallel=no
if converter_has_jobs; then
  parallel=yes
  one_thread=(--jobs 1)
  runs+=(all)
fi
runs+=(cat awk)
declare -A label=(
  [one]="converter, 1 thread" [all]="converter, $bench_cores threads (--jobs $bench_cores)"
  [cat]="cat in > out" [awk]="awk program ($awk_name)"
)
declare -A output=([one]=$work/one.grm [all]=$work/all.grm [cat]=$work/cat.out [awk]=$work/awk.grm)

# The command of a run, in the array `command`; its standard output goes to `stdout`.
run_command() {
  stdout=/dev/null
  case $1 in
    one) command=("$convert" "${one_thread[@]}" "$settings" "$input" "${output[one]}") ;;
    all) command=("$convert" --jobs "$bench_cores" "$settings" "$input" "${output[all]}") ;;
    cat) command=(cat "$input") stdout=${output[cat]} ;;
    awk) command=("$awk_program" -f "$bench_root/bench/convert.awk" "$input") stdout=${output[awk]} ;;
  esac
}

# Times one run of $1 (a new output each time) and prints its seconds.
time_run() {
  local command stdout
  run_command "$1"
  rm -f "${output[$1]}"
  wall_seconds "$stdout" "${command[@]}"
}

# Stops the script when files $1 and $2 differ, showing the first line where they do.
same_bytes() {
  local difference line
  difference=$(cmp -- "$1" "$2" 2>&1) && return 0
  echo "MISMATCH: $3 ($difference)" >&2
  line=$(sed -n 's/.* line \([0-9]*\).*/\1/p' <<<"$difference")
  if [ -n "$line" ]; then
    echo "line $line of $(basename "$1"): $(sed -n "${line}p" "$1" | cat -A)" >&2
    echo "line $line of $(basename "$2"): $(sed -n "${line}p" "$2" | cat -A)" >&2
  fi
  exit 1
}

# A first round, not timed, fills the page cache and writes the outputs that must agree.
echo "Checking the outputs (one untimed round)..." >&2
for run in "${runs[@]}"; do time_run "$run" >/dev/null; done
same_bytes "${output[one]}" "${output[awk]}" "the converter and the awk program wrote different records"
same_bytes "$input" "${output[cat]}" "cat's copy differs from its input"
if [ "$parallel" = yes ]; then
  same_bytes "${output[one]}" "${output[all]}" "the converter wrote different records on $bench_cores threads"
fi
output_bytes=$(stat -c %s "${output[one]}")

declare -A seconds
for ((round = 1; round <= bench_runs; ++round)); do
  echo "Round $round of $bench_runs..." >&2
  for run in "${runs[@]}"; do seconds[$run]+=" $(time_run "$run")"; done
done
declare -A median_of
for run in "${runs[@]}"; do
  # shellcheck disable=SC2086 # the seconds are one word each
  median_of[$run]=$(median ${seconds[$run]})
done

echo
echo "$(machine_note)."
echo "$(grouped "$records") generated delimited records (13 fields), $(awk -v b="$input_bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB in," \
  "$(awk -v b="$output_bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB of 49-column records with CR LF out;" \
  "the converter and the awk program wrote the same bytes (cmp)."
echo
echo "| Run | Seconds | Records a second | MB/s of input |"
echo "|---|---:|---:|---:|"
for run in "${runs[@]}"; do
  echo "| ${label[$run]} | $(rate_cells "${median_of[$run]}" "$records" "$input_bytes") |"
done
echo
echo "| Ratio | Value | Goal on 4 or more cores |"
echo "|---|---:|---|"
for run in one all; do
  [ -n "${median_of[$run]:-}" ] || continue
  echo "| ${label[$run]} / cat | $(ratio "${median_of[$run]}" "${median_of[cat]}") | at most 5 |"
  echo "| awk / ${label[$run]} | $(ratio "${median_of[awk]}" "${median_of[$run]}") | at least 30 |"
done
echo
if [ "$parallel" = no ]; then
  echo "The parallel run is not available yet: this converter has no --jobs option, so it ran on one thread only."
  echo
fi
for run in one all; do
  [ -n "${median_of[$run]:-}" ] || continue
  run_command "$run"
  echo "Peak memory of the ${label[$run]}: $(peak_memory "${command[@]}") (Maximum resident set size)."
done
