#!/usr/bin/env bash
# Runs every benchmark once, in its short form (KORVESSA_BENCH_QUICK=1) and with a tiny minimum
# time, and fails when the program crashes or a benchmark reports an error (a pair whose sides
# did not do the same work, a probe that failed). Timings of this run mean nothing.
# Usage: tools/bench-once.sh PATH/TO/korvessa_bench
set -euo pipefail
bench=${1:?usage: tools/bench-once.sh PATH/TO/korvessa_bench}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# Two rasterising threads, as on a small machine, so the GL benchmarks share the cores fairly.
KORVESSA_BENCH_QUICK=1 LP_NUM_THREADS=${LP_NUM_THREADS:-2} "$bench" --benchmark_min_time=0.001 \
    --benchmark_out="$out" --benchmark_out_format=json >/dev/null
python3 - "$out" <<'PY'
import json, sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
failed = [f"{b['name']}: {b.get('error_message', '')}" for b in runs if b.get("error_occurred")]
for line in failed:
    print("benchmark failed:", line, file=sys.stderr)
if not runs:
    print("no benchmark ran", file=sys.stderr)
sys.exit(1 if failed or not runs else 0)
PY
echo "bench-once: $(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["benchmarks"]))' "$out") benchmarks ran"
