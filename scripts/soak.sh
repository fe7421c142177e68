#!/usr/bin/env bash
# The soak test: a ten-minute headless bot run of the real program under the ASan + UBSan build
# (no leak, no undefined behaviour, pools bounded, memory flat). Prints its figures.
# MORVEK_SOAK_FRAMES (default 36000, ten minutes at 60 frames a second) sets the length.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan -L soak --output-on-failure -V | grep -E "soak:|Passed|Failed|tests passed"
