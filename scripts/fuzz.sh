#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for the given number of seconds
# (default 10) on a copy of its seed corpus. A longer run: ./scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target fuzzers

shopt -s nullglob
harnesses=(build/fuzz/bin/fuzz-*)
if [ ${#harnesses[@]} -eq 0 ]; then
    echo "fuzz: no harnesses yet"
    exit 0
fi
for h in "${harnesses[@]}"; do
    name="${h##*/fuzz-}"
    work="build/fuzz/corpus/$name"
    mkdir -p "$work"
    if [ -d "tests/fuzz/corpus/$name" ]; then
        cp -n tests/fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
    fi
    echo "fuzz: $name for ${seconds}s"
    "$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        "$work" >"build/fuzz/$name.log" 2>&1 || { tail -n 60 "build/fuzz/$name.log"; exit 1; }
done
