#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the optimised build, the ASan+UBSan build, the
# aarch64 build of libmorvek.so with the framework and game suites under qemu-user, and a short run
# of every fuzz harness. Installs what it needs first. (scripts/test-arm64.sh runs everything on
# aarch64.)
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
jobs=$(nproc)

# What this run was built and tested with: a fresh machine may bring newer packages than the last
# one did, and a failure is easier to read beside the versions.
echo "== versions: $(g++ --version | head -n 1); $(clang++ --version | head -n 1);" \
    "SDL $(pkg-config --modversion sdl2); SDL_mixer $(pkg-config --modversion SDL2_mixer);" \
    "$(java -version 2>&1 | head -n 1)"

echo "== release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== ASan + UBSan build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset asan -j "$jobs"

echo "== aarch64: libmorvek.so and the framework and game suites under qemu-user"
MORVEK_JOBS="$jobs" ./scripts/test-arm64.sh --unit

echo "== fuzz harnesses (short run)"
./scripts/fuzz.sh "${MORVEK_FUZZ_SECONDS:-10}"

echo "== all tests passed"
