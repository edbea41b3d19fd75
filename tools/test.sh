#!/usr/bin/env bash
# Runs every check CI runs against an already built tree: unit tests, the content check and
# the scenario scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" --timeout 600
"$build_dir/korvessa" --check-content content
failed=0
for scenario in tests/scenarios/*.scn; do
    "$build_dir/korvessa" --headless --scenario "$scenario" || failed=1
done
# Under CI, a short run of every fuzz target when clang is there (it is optional).
if [ -n "${CI:-}" ] && command -v clang++ >/dev/null; then
    tools/fuzz.sh 10 || failed=1
fi
exit "$failed"
