#!/usr/bin/env bash
# Records every session of tests/replays again with the command its header names, after a
# change of the content or of the game's behaviour made them stale (their replay says so).
# The new end lines ("final" store values and the state hash) show in the diff what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${BIN:-build/korvessa}
for file in tests/replays/*.replay; do
    command=$(head -n 1 "$file" | python3 -c 'import json, sys; print(json.load(sys.stdin).get("command", ""))')
    if [ -z "$command" ]; then
        echo "$file: its header names no command (a window session): record it by hand" >&2
        continue
    fi
    # shellcheck disable=SC2086 # the command is a list of options
    "$BIN" --headless $command --record "$file" > /dev/null
    echo "$file: korvessa --headless $command"
done
