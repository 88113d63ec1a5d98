#!/usr/bin/env bash
# bench/scaling.sh [RECORDS...]: how the converter's time grows with the file's size (default 10
# thousand, 100 thousand, 1 million and 10 million generated delimited records; on one thread and
# on every core when it has --jobs) and with the threads it uses (1, 2, 4 and 8 on 1.2 million
# records), printed as Markdown tables. Each file is generated in a temporary folder (TMPDIR, else /tmp; 10 million records take
# 480 MB in and 510 MB out, and for a moment as much again for the column-formatted twin that the
# generator also writes) and removed after its runs. TASKSET_CPUS=3 (or 2,3 ...) pins every run.
set -euo pipefail
# shellcheck source=bench/bench-common.sh
source "$(dirname "$0")/bench-common.sh"

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 1000000 10000000)
for records in "${sizes[@]}"; do check_records "$records"; done
thread_records=1200000
thread_counts=(1 2 4 8)

build_release
work=$(mktemp -d "${TMPDIR:-/tmp}/tallyform-scaling.XXXXXX")
trap 'rm -rf "$work"' EXIT
settings=$work/inventory.fmt
input=$work/inventory.csv
output=$work/inventory.grm

# The median seconds of converting the generated file with the options "$@", after one untimed run
# that fills the page cache and shows the output has one record of 51 bytes for each input line.
median_seconds() {
  local times=() round
  rm -f "$output"
  wall_seconds /dev/null "$convert" "$@" "$settings" "$input" "$output" >/dev/null
  [ "$(stat -c %s "$output")" -eq $((records * 51)) ] || fail "the converter did not write $records records"
  for ((round = 1; round <= bench_runs; ++round)); do
    rm -f "$output"
    times+=("$(wall_seconds /dev/null "$convert" "$@" "$settings" "$input" "$output")")
  done
  median "${times[@]}"
}

megabytes() {
  awk -v b="$1" 'BEGIN { printf "%.1f", b / 1e6 }'
}

# With --jobs, each size is converted on one thread and on every core; else on one thread only.
size_rows=()
parallel=no
converter_has_jobs && parallel=yes
for records in "${sizes[@]}"; do
  generate_delimited "$work" "$records"
  input_bytes=$(stat -c %s "$input")
  echo "Converting $records records..." >&2
  if [ "$parallel" = yes ]; then
    one=$(median_seconds --jobs 1)
    all=$(median_seconds --jobs "$bench_cores")
    size_rows+=("| $(grouped "$records") | $(megabytes "$input_bytes") | $(rate_cells "$one" "$records" "$input_bytes") | $(rate_cells "$all" "$records" "$input_bytes") |")
  else
    seconds=$(median_seconds)
    size_rows+=("| $(grouped "$records") | $(megabytes "$input_bytes") | $(rate_cells "$seconds" "$records" "$input_bytes") |")
  fi
  rm -f "$input" "$output"
done

echo
echo "$(machine_note)."
echo
if [ "$parallel" = yes ]; then
  echo "| Records | MB in | 1 thread: seconds | records a second | MB/s | $bench_cores threads: seconds | records a second | MB/s |"
  echo "|---:|---:|---:|---:|---:|---:|---:|---:|"
else
  echo "| Records | MB in | Seconds | Records a second | MB/s of input |"
  echo "|---:|---:|---:|---:|---:|"
fi
printf '%s\n' "${size_rows[@]}"
echo

if [ "$parallel" = no ]; then
  echo "Threads: not measured, as this converter has no --jobs option yet (it converts on one thread)."
  exit 0
fi
records=$thread_records
generate_delimited "$work" "$records"
input_bytes=$(stat -c %s "$input")
echo "| Threads ($(grouped "$records") records) | Seconds | Records a second | MB/s of input | Speed-up |"
echo "|---:|---:|---:|---:|---:|"
for threads in "${thread_counts[@]}"; do
  echo "Converting on $threads threads..." >&2
  seconds=$(median_seconds --jobs "$threads")
  [ "$threads" -eq 1 ] && one_thread_seconds=$seconds
  echo "| $threads | $(rate_cells "$seconds" "$records" "$input_bytes") | $(ratio "$one_thread_seconds" "$seconds") |"
done
if [ "$bench_cores" -lt "${thread_counts[-1]}" ]; then
  echo
  echo "Only $bench_cores cores were available to these runs ($pin_note): more threads than cores share them."
fi
