#!/usr/bin/env bash
# Installs what is missing, builds Tallyform and converts the shipped example inventory.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# Warnings are not errors here, even where the test build left them so in build/: GCC 12 warns of
# an overlapping copy inside std::string in some optimised builds, wrongly.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLYFORM_BUILD_TESTS=OFF -DTALLYFORM_BUILD_BENCH=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF >/dev/null
cmake --build build

mkdir -p out
build/tallyform-convert examples/inventory.fmt examples/inventory.csv out/inventory.grm
echo "The GRM tree-data file is $(pwd)/out/inventory.grm"
