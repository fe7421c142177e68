#!/usr/bin/env bash
# The game for 64-bit ARM on a Debian x86-64 machine: the aarch64 cross build (cmake/aarch64-linux-
# gnu.cmake over Debian's arm64 packages unpacked into build/arm64-sysroot), the same headless
# runs on both CPUs compared state for state and pixel for pixel, and the whole test suite under
# qemu-user. Installs what it needs first; ends with the test summary.
#     scripts/test-arm64.sh            (MORVEK_JOBS=N sets the build and test jobs)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${MORVEK_JOBS:-$(nproc)}
started=$(date +%s)

./scripts/setup.sh
./scripts/arm64-sysroot.sh build/arm64-sysroot

echo "== native build (bake tools, baked assets, the x86-64 program to compare with)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

echo "== aarch64 cross build"
cmake --preset arm64 >/dev/null
cmake --build --preset arm64 -j "$jobs"
# The cross build baked with the native build's tools: the same files, byte for byte.
diff -r build/assets build/arm64/assets
echo "baked assets identical to the native build's"

echo "== the same runs on x86-64 and on aarch64"
./scripts/compare-cpu-runs.sh build build/arm64

echo "== aarch64 tests under qemu-user ($(( $(date +%s) - started )) s so far)"
ctest --preset arm64 -j "$jobs"
