#!/usr/bin/env bash
# Records the golden runs again (tests/golden: the state, settings file and last-frame
# fingerprint of a few seeded headless runs, which tests/e2e/GoldenRunTest.cpp compares).
#
# Legitimate only after a deliberate change in what a seeded run draws or plays: new or changed
# art, a rule of play, a layout, the bot's play. Never to quiet the test after a change meant to
# leave play and pictures alone (a refactoring, a speed-up, a move of files): there the
# difference is the fault. Look at the new frames (build/test-output/golden/*.png) and say in the
# commit why they changed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset release -j "${MORVEK_JOBS:-$(nproc)}" --target e2e-tests morvek-game
MORVEK_RECORD_GOLDEN_RUNS=1 build/bin/e2e-tests --gtest_filter='Runs/GoldenRunTest.*'
# Once more to compare, which also leaves the frames in build/test-output/golden for a look.
build/bin/e2e-tests --gtest_filter='Runs/GoldenRunTest.*'
git status --short tests/golden
