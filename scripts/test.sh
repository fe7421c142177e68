#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the optimised build, the ASan+UBSan build and a
# short run of every fuzz harness. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
jobs=$(nproc)

echo "== release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== ASan + UBSan build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset asan -j "$jobs"

echo "== fuzz harnesses (short run)"
./scripts/fuzz.sh "${MORVEK_FUZZ_SECONDS:-10}"

echo "== all tests passed"
