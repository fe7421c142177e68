#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for the given number of seconds
# (default 10) on a copy of its seed corpus, as many side by side as there are cores. A longer
# run: ./scripts/fuzz.sh 600
#
# First it checks that a sanitizer finding fails a run: the canary harness, faulty on purpose,
# must stop with a report and leave its reproducer. A harness that finds something stops the
# script with the end of its log and the path of the reproducer (build/fuzz/artifacts/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target fuzzers

artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"

# The canary: undefined behaviour on its faulty input must end the run with a non-zero status,
# a report and a crash file. A build that only prints the report would pass every harness here.
canary_work=$(mktemp -d)
trap 'rm -rf "$canary_work"' EXIT
mkdir -p "$canary_work/corpus" "$canary_work/artifacts"
cp tests/fuzz/canary/faulty/signed-overflow "$canary_work/corpus/"
set +e
build/fuzz/bin/sanitizer-canary -max_total_time=5 -artifact_prefix="$canary_work/artifacts/" \
    "$canary_work/corpus" >"$canary_work/log" 2>&1
status=$?
set -e
if [ "$status" -eq 0 ] || ! grep -q "runtime error: signed integer overflow" "$canary_work/log" ||
    [ -z "$(ls -A "$canary_work/artifacts")" ]; then
    echo "fuzz: a sanitizer finding does not fail the run (status $status); fix the fuzz flags"
    tail -n 20 "$canary_work/log"
    exit 1
fi
echo "fuzz: sanitizer findings are fatal (the canary stopped with status $status)"

shopt -s nullglob
harnesses=(build/fuzz/bin/fuzz-*)
if [ ${#harnesses[@]} -eq 0 ]; then
    echo "fuzz: no harnesses yet"
    exit 0
fi
# The harnesses run side by side, as many at once as there are cores; each still fuzzes for its
# full time. Their results are read afterwards in a fixed order.
jobs=$(nproc)
for h in "${harnesses[@]}"; do
    name="${h##*/fuzz-}"
    work="build/fuzz/corpus/$name"
    mkdir -p "$work"
    if [ -d "tests/fuzz/corpus/$name" ]; then
        cp -n tests/fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
    fi
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    echo "fuzz: $name for ${seconds}s"
    rm -f "build/fuzz/$name.status"
    (
        set +e
        "$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
            -artifact_prefix="$artifacts/$name-" "$work" >"build/fuzz/$name.log" 2>&1
        echo $? >"build/fuzz/$name.status"
    ) &
done
wait
for h in "${harnesses[@]}"; do
    name="${h##*/fuzz-}"
    if [ "$(cat "build/fuzz/$name.status" 2>/dev/null)" != "0" ]; then
        tail -n 60 "build/fuzz/$name.log"
        # nullglob is on: no reproducer leaves the list empty rather than listing the folder.
        found=("$artifacts/$name-"*)
        reproducer="none written"
        if [ ${#found[@]} -gt 0 ]; then
            reproducer=$(ls -t "${found[@]}" | head -n 1)
        fi
        echo "fuzz: $name failed; reproducer: $reproducer"
        echo "fuzz: replay it with build/fuzz/bin/fuzz-$name <file>, then add it to"
        echo "      tests/fuzz/corpus/$name/ once fixed"
        exit 1
    fi
done
