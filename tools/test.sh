#!/usr/bin/env bash
# Runs every check against a tree built by `tools/setup.sh --tests`: the unit and render tests,
# the content checks (content valid, generated files up to date), every scenario script and,
# under CI with clang, a short fuzz run, all as ctest tests (labels unit, render, content,
# scenario, fuzz; `tools/test.sh -L scenario` runs one kind).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
if ! grep -qs '^BUILD_TESTING:BOOL=ON' "$build_dir/CMakeCache.txt"; then
    echo "test: $build_dir has no tests; build them with: tools/setup.sh --tests" >&2
    exit 2
fi
ctest --test-dir "$build_dir" --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 600 "$@"
