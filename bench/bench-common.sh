# shellcheck shell=bash
# What the whole-run benchmark scripts share: the Release build of the converter and the generator,
# the optional pinning, the generated inventory, wall-time runs and their medians, and the table's
# figures. Sourced by compare-with-floor.sh and scaling.sh, never run by itself.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench_runs=5
convert="$bench_root/build-rel/tallyform-convert"
generate="$bench_root/build-rel/bench/generate_inventory"

fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# A record count: digits only, at least 1.
check_records() {
  [[ "$1" =~ ^[0-9]+$ && "$1" -gt 0 ]] || fail "the record count must be a positive whole number, not '$1'"
}

# TASKSET_CPUS (a taskset CPU list such as 3 or 2,3 or 4-7) pins every timed run to those CPUs.
pin=()
pin_note="not pinned"
if [ -n "${TASKSET_CPUS:-}" ]; then
  [[ "$TASKSET_CPUS" =~ ^[0-9]+([-,][0-9]+)*$ ]] || fail "TASKSET_CPUS must be a CPU list such as 3, 2,3 or 4-7"
  command -v taskset >/dev/null || fail "taskset is missing (Debian package util-linux)"
  pin=(taskset -c "$TASKSET_CPUS")
  pin_note="pinned with taskset -c $TASKSET_CPUS"
fi
# The cores a run may use: those of the pinning, else all of the machine.
# shellcheck disable=SC2034 # read by the scripts that source this file
bench_cores=$("${pin[@]}" nproc)

build_release() {
  echo "Building the Release converter and generator (build-rel)..." >&2
  (cd "$bench_root" && cmake --preset release >/dev/null &&
    cmake --build --preset release -j "${BUILD_JOBS:-4}" --target tallyform-convert generate_inventory >/dev/null) ||
    fail "the Release build failed"
}

# Whether this converter can convert on several threads.
converter_has_jobs() {
  "$convert" --help | grep -q -- '--jobs'
}

# generate_inventory's delimited file of $2 records and its settings in folder $1; the
# column-formatted twin is removed at once, as only the delimited file is measured.
generate_delimited() {
  echo "Generating $2 records in $1..." >&2
  "$generate" "$1" "$2" >/dev/null || fail "generate_inventory failed"
  rm -f "$1/inventory.txt" "$1/inventory-columns.fmt"
}

# Runs "$@" (pinned) with its standard output into file $1 and prints its wall time in seconds. A
# run that fails ends the script: a failure is never timed.
wall_seconds() {
  local out=$1 start end
  shift
  start=$EPOCHREALTIME
  "${pin[@]}" "$@" >"$out" || fail "failed: $*"
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }'
}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The figures of one row: seconds, records a second and MB/s (10^6 bytes of input a second) for
# $1 seconds, $2 records and $3 input bytes, as Markdown cells.
rate_cells() {
  awk -v s="$1" -v n="$2" -v b="$3" "$awk_grouped"'BEGIN { printf "%.3f | %s | %.1f", s, grouped(n / s), b / s / 1e6 }'
}

# A whole number with its thousands grouped by commas (1,200,000), as an awk function and for the shell.
awk_grouped='function grouped(n,  r, g) {
  r = sprintf("%.0f", n); g = ""
  while (length(r) > 3) { g = "," substr(r, length(r) - 2) g; r = substr(r, 1, length(r) - 3) }
  return r g
}'
grouped() {
  awk -v n="$1" "$awk_grouped"'BEGIN { print grouped(n) }'
}

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'
}

# The peak memory of "$@" in MB (10^6 bytes) from GNU time's "Maximum resident set size", or a note
# when GNU time is missing.
peak_memory() {
  if [ ! -x /usr/bin/time ]; then
    echo "not measured (/usr/bin/time is missing: apt-get install time)"
    return
  fi
  local report
  report=$("${pin[@]}" /usr/bin/time -v "$@" 2>&1 >/dev/null) || fail "failed: $*"
  awk -F': ' '/Maximum resident set size/ { printf "%.1f MB\n", $2 * 1024 / 1e6 }' <<<"$report"
}

machine_note() {
  local model
  model=$(lscpu | awk -F': *' '/^Model name/ { print $2; exit }')
  echo "$model, $(nproc) cores, $(date -u +%Y-%m-%d); wall time, median of $bench_runs runs; $pin_note"
}
