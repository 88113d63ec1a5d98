#!/usr/bin/env bash
# Installs what is missing, builds Tallyform with its tests and runs every test; then builds the
# whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer and runs it, and fuzzes
# each reader of outside input for a bounded time (TALLYFORM_FUZZ_SECONDS per target, default 90).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6

bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j "$jobs"

echo "== The test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYFORM_SANITIZE=ON \
  -DTALLYFORM_BUILD_APP=OFF -DTALLYFORM_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== Fuzzing"
bash scripts/fuzz.sh "${TALLYFORM_FUZZ_SECONDS:-90}"

echo "== The Debian package"
bash scripts/check-package.sh
