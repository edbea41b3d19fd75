#!/usr/bin/env bash
# Records every session of tests/replays again with the command its header names, after a
# change of the content or of the game's behaviour made them stale (their replay says so).
# A session that began from a saved game begins from the same store again: the header's
# store lines are written into a fresh data folder first. The new end lines ("final" store
# values and the state hash) show in the diff what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${BIN:-build/korvessa}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in tests/replays/*.replay; do
    command=$(head -n 1 "$file" | python3 -c 'import json, sys; print(json.load(sys.stdin).get("command", ""))')
    if [ -z "$command" ]; then
        echo "$file: its header names no command (a window session): record it by hand" >&2
        continue
    fi
    data="$work/$(basename "$file" .replay)"
    mkdir -p "$data"
    # The saved game it began from, as a scenario that writes it.
    python3 - "$file" > "$work/store.scn" <<'PY'
import json, sys
kinds = {"integer": "set-int", "float": "set-float", "string": "set-string"}
for line in open(sys.argv[1]):
    value = json.loads(line)
    if isinstance(value, list) and value and value[0] == "store":
        _, key, kind, v = value
        print("store", kinds[kind], json.dumps(key), json.dumps(v) if kind == "string" else repr(v))
PY
    if [ -s "$work/store.scn" ]; then
        "$BIN" --headless --scenario "$work/store.scn" --data-dir "$data" > /dev/null
    fi
    # shellcheck disable=SC2086 # the command is a list of options
    "$BIN" --headless $command --data-dir "$data" --record "$file" > /dev/null || true
    echo "$file: korvessa --headless $command"
done
