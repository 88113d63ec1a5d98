#!/usr/bin/env bash
# Installs what is missing, builds Tallyform with its tests and runs every test; then builds the
# whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer and runs it, runs the core's
# tests once more with the plain byte scans in place of the vector ones, and fuzzes
# each reader of outside input for a bounded time (TALLYFORM_FUZZ_SECONDS per target, default 60),
# and checks the Debian package. With --quick, only the regular test suite. The builds are the
# presets of CMakePresets.json, each in its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6

quick=0
[ "${1:-}" = "--quick" ] && quick=1

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
[ "$quick" = 1 ] && exit 0

echo "== The test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

echo "== The core's tests with the plain byte scans"
cmake --preset plain-scans >/dev/null
cmake --build --preset plain-scans -j "$jobs"
ctest --preset plain-scans -j "$jobs"

echo "== Fuzzing"
bash scripts/fuzz.sh "${TALLYFORM_FUZZ_SECONDS:-60}"

echo "== The Debian package"
bash scripts/check-package.sh
