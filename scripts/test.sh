#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
# First a build without the windows, which proves that the logic links no Qt,
# then the full build with the windows and their tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build/logic -G Ninja -DORVEX_GUI=OFF -DORVEX_BENCHMARKS=OFF
cmake --build build/logic
ctest --test-dir build/logic --output-on-failure --timeout 600 -j "$(nproc)"

cmake -S . -B build/full -G Ninja
cmake --build build/full
ctest --test-dir build/full --output-on-failure --timeout 600 -j "$(nproc)"
