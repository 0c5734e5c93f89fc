#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the optimised build with the
# GUI tests (offscreen), then the core and command-line tests under the address and UB sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default -j2
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j2
