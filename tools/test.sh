#!/usr/bin/env bash
# Runs every check CI runs against an already built tree: unit tests, the content check, scenarios.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" --timeout 600
"$build_dir/korvessa" --check-content content
