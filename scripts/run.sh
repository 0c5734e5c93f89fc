#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the example household.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kontorix kontorix-cli
exec build/default/src/gui/kontorix "$@" share/kontorix/beispiel.zkx
