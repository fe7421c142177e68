#!/usr/bin/env bash
# The game for 64-bit ARM on a Debian x86-64 machine: the aarch64 cross build (cmake/aarch64-linux-
# gnu.cmake over Debian's arm64 packages unpacked into build/arm64-sysroot), the same headless
# runs on both CPUs compared state for state and pixel for pixel, and the whole test suite under
# qemu-user. Installs what it needs first; ends with the test summary.
#     scripts/test-arm64.sh            everything
#     scripts/test-arm64.sh --unit     only libmorvek.so (its exports, a JVM loading it) and the
#                                      framework and game suites (CI)
# MORVEK_JOBS=N sets the build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-all}
jobs=${MORVEK_JOBS:-$(nproc)}
started=$(date +%s)

./scripts/setup.sh
./scripts/arm64-sysroot.sh build/arm64-sysroot

echo "== native build (bake tools, baked assets, the x86-64 program to compare with)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

if [ "$mode" = --unit ]; then
    echo "== aarch64 cross build of libmorvek.so and the framework and game suites"
    # The native build's baked assets serve both CPUs (the bake gives the same files on either).
    cmake --preset arm64 -DMORVEK_BAKE_ASSETS=OFF -DMORVEK_ASSETS_DIR="$PWD/build/assets" >/dev/null
    cmake --build --preset arm64 -j "$jobs" --target morvek-game library-java \
        framework-tests game-tests
    echo "== aarch64 framework and game tests under qemu-user ($(($(date +%s) - started)) s so far)"
    ctest --preset arm64 -j "$jobs" -L '^(framework|game|library)$'
    exit 0
fi

echo "== aarch64 cross build"
cmake --preset arm64 -DMORVEK_BAKE_ASSETS=ON -DMORVEK_ASSETS_DIR="$PWD/build/arm64/assets" >/dev/null
cmake --build --preset arm64 -j "$jobs"
# The cross build baked with the native build's tools: the same files, byte for byte.
diff -r build/assets build/arm64/assets
echo "baked assets identical to the native build's"

echo "== the same runs on x86-64 and on aarch64"
./scripts/compare-cpu-runs.sh build build/arm64

echo "== aarch64 tests under qemu-user ($(($(date +%s) - started)) s so far)"
ctest --preset arm64 -j "$jobs"
