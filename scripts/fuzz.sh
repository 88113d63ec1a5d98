#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs each
# for a bounded time, starting from its corpus in fuzz/corpus/. Usage: scripts/fuzz.sh [SECONDS]
# (per target, default 60: the nine targets in about nine minutes). Fails on the first input that breaks a target, naming the file that
# holds it: add that file to the target's corpus and to a regression test once the fault is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6
targets=(settings_text_fuzzer conversion_fuzzer file_conversion_fuzzer command_fuzzer code_lists_fuzzer line_reader_fuzzer
         header_mapping_fuzzer workbook_fuzzer workbook_parts_fuzzer)
# Options of single targets: the line reader is fuzzed on long inputs, with lines longer than any
# block it reads in.
declare -A options=([line_reader_fuzzer]="-max_len=2097152")

# The targets that go through files keep them in a scratch folder of the temporary folder: in memory
# where the system has a memory file system, so that the disk does not set the pace.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  work="build-fuzz/runs/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  # New inputs go to the working corpus; the committed seeds are only read.
  # shellcheck disable=SC2086 # the options are words
  if build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 ${options[$target]:-} \
       -artifact_prefix="$work/artifacts/" -print_final_stats=1 -dict="fuzz/$target.dict" \
       "$work/corpus" "fuzz/corpus/$target" >"$work/log.txt" 2>&1; then
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log.txt")"
    echo "$target: ${executions:-?} executions in ${seconds}s, no fault"
  else
    status=1
    echo "$target: FAULT; the log is $work/log.txt, the input:" >&2
    ls "$work/artifacts" >&2
    grep -E "ERROR|runtime error|property broken|SUMMARY" "$work/log.txt" | head -5 >&2 || true
  fi
done
exit "$status"
