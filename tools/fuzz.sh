#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz, libraries instrumented too) and runs
# each for SECONDS (default 60) on a scratch copy of its seed corpus under fuzz/corpus/.
# Usage: tools/fuzz.sh [SECONDS]   (BUILD_DIR picks the build folder, default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${BUILD_DIR:-build-fuzz}
command -v clang++ >/dev/null || { echo "fuzz: clang is not installed" >&2; exit 1; }
jobs=$(nproc)
((jobs > 6)) && jobs=6

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DKORVESSA_FUZZ=ON >/dev/null
targets=()
for src in fuzz/*.cpp; do
    targets+=("$(basename "$src" .cpp)")
done
cmake --build "$build_dir" -j"$jobs" --target "${targets[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for t in "${targets[@]}"; do
    mkdir -p "$scratch/$t"
    echo "fuzz: $t for ${seconds}s"
    # New inputs go to the scratch folder (the first); the seeds are only read.
    if ! "$build_dir/$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -artifact_prefix="$scratch/$t-" "$scratch/$t" "fuzz/corpus/$t" \
        >"$scratch/$t.log" 2>&1; then
        failed=1
        tail -n 40 "$scratch/$t.log"
        mkdir -p "$build_dir/crashes"
        cp "$scratch/$t"-* "$build_dir/crashes/" 2>/dev/null || true
        echo "fuzz: $t failed; the input that did it is in $build_dir/crashes/"
    else
        grep -E "^Done|stat::number_of_executed_units" "$scratch/$t.log" | tail -n 1 || true
    fi
done
exit "$failed"
