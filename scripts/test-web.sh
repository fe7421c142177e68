#!/usr/bin/env bash
# Tests the game's page in headless Chromium: the seeded run against the native program, touch,
# sound after touch, the high score across a reload, EXIT, and the frame rate at 960x540.
# Installs what it needs first: Debian's chromium, and the test driver (puppeteer-core, as pinned
# in tests/web/package-lock.json; it uses the system's browser and downloads none). Builds the
# libraries for the browser (scripts/setup-web.sh), the native program and the page.
# Screenshots and the frame rate go to build/test-output/web/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(($(nproc) < 4 ? $(nproc) : 4))

./scripts/setup.sh
./scripts/setup-web.sh
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
    echo "test-web: installing chromium"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi
if [ ! -d tests/web/node_modules/puppeteer-core ] ||
    [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

echo "== native program and assets"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target morvek-game assets
echo "== the page"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

echo "== page tests in headless Chromium"
cd tests/web
# Node picks its readable reporter on a terminal and TAP in a log.
exec node --test --test-concurrency=1
