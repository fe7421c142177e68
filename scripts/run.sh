#!/usr/bin/env bash
# Builds the game and plays it in a window. Installs what it needs first.
# Extra arguments go to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

if [ -x build/bin/morvek ]; then
    exec build/bin/morvek "$@"
elif [ -x build/bin/engine-tour ]; then
    echo "run: the game is not built yet; showing the engine tour instead"
    exec build/bin/engine-tour "$@"
else
    echo "run: neither the game nor the engine tour exists yet; the build and the tests are all there is"
fi
