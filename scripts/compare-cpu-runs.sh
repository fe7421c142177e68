#!/usr/bin/env bash
# Runs the same headless games through two builds of morvek (a native one and a cross build whose
# program runs under qemu-user) and checks that they end in the same --state (apart from the
# process's memory and the data folder's path) with the same screenshot, pixel for pixel:
#     scripts/compare-cpu-runs.sh NATIVE_BUILD CROSS_BUILD
# The runs: a scripted evening through the menus to a lost game, a bot from wave 0 and a bot from
# wave 20 into Wave Z, each with a seed and a fixed frame time.
set -euo pipefail
cd "$(dirname "$0")/.."

native=$(realpath "$1")
cross=$(realpath "$2")
sysroot=$(realpath build/arm64-sysroot/root)
out="$cross/test-output/cpu-runs"
rm -rf "$out"
mkdir -p "$out"

# The menu-and-loss script is the one the end-to-end test writes from its scripted evening.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$native/bin/e2e-tests" --gtest_filter='MorvekMenuLoopTest.*' >"$out/menu-loop-test.log" 2>&1 ||
    { cat "$out/menu-loop-test.log"; exit 1; }
cp "$native/test-output/e2e/menu-loop.txt" "$out/menu-loop.txt"

runs=(
    "menu-and-loss|--size 1024x768 --seed 7 --input $out/menu-loop.txt --frames 3200"
    "autoplay-wave0|--start-wave 0 --autoplay --seed 3 --frames 2400"
    "autoplay-wave20-to-z|--start-wave 20 --autoplay=1 --seed 5 --frames 4000"
)

# One run of one build: state, screenshot and stderr under $out/<cpu>-<name>.*
play() {
    local cpu=$1 name=$2 args=$3 program=()
    if [ "$cpu" = x86-64 ]; then
        program=("$native/bin/morvek")
    else
        program=(qemu-aarch64 -L "$sysroot" "$cross/bin/morvek")
    fi
    rm -rf "$out/$cpu-$name-data"
    # shellcheck disable=SC2086 # the arguments are words
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "${program[@]}" --headless \
        --assets "$native/assets" --data-dir "$out/$cpu-$name-data" --fixed-dt 0.0166667 \
        --state "$out/$cpu-$name.json" --screenshot "$out/$cpu-$name.png" $args \
        2>"$out/$cpu-$name.err"
}

pids=()
for run in "${runs[@]}"; do
    for cpu in x86-64 aarch64; do
        play "$cpu" "${run%%|*}" "${run#*|}" &
        pids+=($!)
    done
done
for pid in "${pids[@]}"; do
    wait "$pid" || { echo "a run failed: see $out/*.err"; exit 1; }
done

# What may differ: the process's memory and the data folder's path.
comparable() {
    grep -v -e '"peakResidentKiB"' -e '"residentKiB"' -e '"settingsFile"' "$1"
}
failed=0
for run in "${runs[@]}"; do
    name=${run%%|*}
    wave=$(grep -o '"currentWave": [0-9]*' "$out/x86-64-$name.json" || true)
    if ! diff <(comparable "$out/x86-64-$name.json") <(comparable "$out/aarch64-$name.json") \
        >"$out/$name.state.diff"; then
        echo "DIFFERENT state: $name (see $out/$name.state.diff)"
        failed=1
    elif ! cmp -s "$out/x86-64-$name.png" "$out/aarch64-$name.png"; then
        echo "DIFFERENT screenshot: $name ($out/x86-64-$name.png, $out/aarch64-$name.png)"
        failed=1
    else
        echo "same state and screenshot on both CPUs: $name ($wave)"
    fi
done
exit $failed
