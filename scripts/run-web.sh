#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine: open the address it prints.
# The first run builds the libraries for the browser (scripts/setup-web.sh) and the native
# release build, whose baked assets the page packs. MORVEK_WEB_PORT sets the port (default 8080).
# Options for the game go in the address: http://127.0.0.1:8080/?args=--seed+9
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(($(nproc) < 4 ? $(nproc) : 4))

./scripts/setup.sh
./scripts/setup-web.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target assets
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

exec python3 scripts/web-server.py build/web/page "${MORVEK_WEB_PORT:-8080}"
