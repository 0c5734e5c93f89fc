#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the optimised build with the
# GUI tests (offscreen), warnings as errors; then the core and command-line tests under the address
# and UB sanitizers; then the tests that start threads under the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default -DKONTORIX_WERROR=ON
cmake --build --preset default
ctest --preset default -j2
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j2
cmake --preset tsan
cmake --build --preset tsan
ctest --preset tsan
