#!/usr/bin/env bash
# Builds the game and plays it in a window. Installs what it needs first.
# Extra arguments go to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

exec build/bin/morvek "$@"
