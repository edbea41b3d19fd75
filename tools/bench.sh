#!/usr/bin/env bash
# Runs the benchmarks with repetitions and prints one table: each figure of ours beside the
# baseline measured in the same run, their ratio and the goal, as the minimum and the median
# over the repetitions. The vision frames run a second time with the software GL limited to two
# rasterising threads (LP_NUM_THREADS=2), the closest this machine gets to a phone.
# Usage: tools/bench.sh [REPETITIONS] [FILTER]   (default 3 and every benchmark; BUILD_DIR picks
# the build folder: a Release build gives the figures that mean something)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-3}
filter=${2:-.}
build_dir=${BUILD_DIR:-build}
jobs=$(nproc)
((jobs > 6)) && jobs=6
cmake --build "$build_dir" -j"$jobs" --target korvessa_bench >/dev/null
results=$(mktemp)
results2=$(mktemp)
trap 'rm -f "$results" "$results2"' EXIT
# Repetitions of all benchmarks are interleaved at random, so a machine whose load drifts
# during the run weighs on both sides of a pair alike.
run() {
    "$build_dir/korvessa_bench" --benchmark_repetitions="$reps" \
        --benchmark_enable_random_interleaving=true --benchmark_filter="$1" \
        --benchmark_out="$2" --benchmark_out_format=json >/dev/null
}
run "$filter" "$results"
if [[ "Frame/Vision/None" =~ $filter ]] || [ "$filter" = . ]; then
    LP_NUM_THREADS=2 run "Frame/Vision/" "$results2"
else
    echo '{"benchmarks": []}' >"$results2"
fi
python3 - "$results" "$results2" "$reps" <<'PY'
import json, statistics, sys

def load(path):
    runs = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") == "iteration":
            runs.setdefault(b["run_name"], []).append(b)
    return runs

runs = load(sys.argv[1])
runs2 = load(sys.argv[2])

SCALE = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

def ns(b):  # a repetition's real time in nanoseconds, so times of any unit compare
    return b["real_time"] * SCALE.get(b["time_unit"], 1.0)

# A figure: a benchmark's real time (in ns), ("counter", benchmark, name) for a counter it
# reports, ("per body", benchmark) for Bullet's time per body, ("min", prefix, name) or
# ("max", ...) for the lowest or highest counter over every benchmark whose name starts with
# the prefix, ("slowest", prefix) for the largest time of such a family (position 1 left out).
def values(spec, table=runs):
    if isinstance(spec, tuple):
        kind = spec[0]
        if kind == "slowest":
            family = [values(n, table) for n in table
                      if n.startswith(spec[1]) and not n.startswith(spec[1] + "1/")]
            family = [v for v in family if v]
            return [max(vs) for vs in zip(*family)] if family else []
        if kind in ("min", "max"):
            names = [n for n in table if n.startswith(spec[1])]
            per = [values(("counter", n, spec[2]), table) for n in names]
            per = [v for v in per if v]
            if not per:
                return []
            pick = min if kind == "min" else max
            # Repetition by repetition, the lowest (or highest) over the benchmarks.
            return [pick(vs) for vs in zip(*per)]
        if kind == "per body":
            bodies = int(spec[1].split("bodies:")[1].split("/")[0])
            return [v * 1000.0 / bodies for v in values(("counter", spec[1], "bullet us"), table)]
        _, bench, counter = spec
        reps = table.get(bench, [])
        return [b[counter] for b in reps if counter in b and not b.get("error_occurred")]
    reps = table.get(spec, [])
    return [ns(b) for b in reps if not b.get("error_occurred")]

# The unit a figure is shown in: the benchmark's own for a time.
def unit(spec, table=runs):
    if isinstance(spec, tuple):
        if spec[0] == "slowest":
            names = [n for n in table if n.startswith(spec[1])]
            return table[names[0]][0]["time_unit"] if names else ""
        return ""
    reps = table.get(spec, [])
    return reps[0]["time_unit"] if reps else ""

C = lambda bench, name: ("counter", bench, name)
rows = [
    ("combat range frame, 100 enemies + 300 shots", "BM_CombatFrame/scale:1/iterations:500", None, "<= 0.6 ms"),
    ("combat frame at 4x the battle / at 1x", "BM_CombatFrame/scale:4/iterations:500", "BM_CombatFrame/scale:1/iterations:500", "<= 4.4"),
    ("combat step / Bullet casting the same", "BM_CombatStepOurs/scale:1/iterations:500/manual_time", "BM_CombatStepBullet/swept:0/scale:1/iterations:500", ""),
    ("combat step 4x / Bullet casting the same", "BM_CombatStepOurs/scale:4/iterations:500/manual_time", "BM_CombatStepBullet/swept:0/scale:4/iterations:500", ""),
    ("combat step / Bullet sweeping bodies", "BM_CombatStepOurs/scale:1/iterations:500/manual_time", "BM_CombatStepBullet/swept:1/scale:1/iterations:500", "(the old way)"),
    ("game speed, combat range (x real time)", C("Game/CombatRange/iterations:600", "game s per wall s"), None, ">= 2000"),
    ("game speed, heaviest mission (x real time)", ("min", "Game/Mission", "game s per wall s"), None, ">= 2000"),
    ("first ray of a frame, nothing moved", "BM_RaycastOurs/autoSync:1/moved:0/manual_time", "BM_RaycastBullet/moved:0/manual_time", "<= 1.20"),
    ("first ray of a frame, 10 moved", "BM_RaycastOurs/autoSync:1/moved:10/manual_time", "BM_RaycastBullet/moved:10/manual_time", "grows with moved"),
    ("first ray of a frame, 1,000 moved", "BM_RaycastOurs/autoSync:1/moved:1000/manual_time", "BM_RaycastBullet/moved:1000/manual_time", "grows with moved"),
    ("ray cast, sync off", "BM_RaycastOurs/autoSync:0/moved:0/manual_time", "BM_RaycastBullet/moved:0/manual_time", ""),
    ("step, 100 bodies", "BM_StepOurs/bodies:100/iterations:300", "BM_StepBullet/bodies:100/iterations:300", ""),
    ("step, 500 bodies", "BM_StepOurs/bodies:500/iterations:300", "BM_StepBullet/bodies:500/iterations:300", ""),
    ("step, 2,000 bodies", "BM_StepOurs/bodies:2000/iterations:300", "BM_StepBullet/bodies:2000/iterations:300", ""),
    ("engine per body: 1,000 / 100 bodies", C("BM_WorldFrame/bodies:1000/iterations:200", "engine ns/body"), C("BM_WorldFrame/bodies:100/iterations:200", "engine ns/body"), "~1 (linear)"),
    ("engine per body: 10,000 / 100 bodies", C("BM_WorldFrame/bodies:10000/iterations:200", "engine ns/body"), C("BM_WorldFrame/bodies:100/iterations:200", "engine ns/body"), "<= 1.3"),
    ("Bullet per body: 10,000 / 100 (compare)", ("per body", "BM_WorldFrame/bodies:10000/iterations:200"), ("per body", "BM_WorldFrame/bodies:100/iterations:200"), ""),
    ("window, combat range: culled / all", C("Window/CombatRange/iterations:60/real_time", "culled_ms"), C("Window/CombatRange/iterations:60/real_time", "all_ms"), "<= 0.6"),
    ("  the same, main thread's own time", C("Window/CombatRange/iterations:60/real_time", "culled_thread_ms"), C("Window/CombatRange/iterations:60/real_time", "all_thread_ms"), ""),
    ("  vertices drawn / there", C("Window/CombatRange/iterations:60/real_time", "vertices_drawn"), C("Window/CombatRange/iterations:60/real_time", "vertices"), ""),
    ("peak memory above an empty window, MB", ("max", "Window/PeakMemory/Mission", "above empty MB"), None, "<= 32 (any mission)"),
    ("  combat range, MB", C("Window/PeakMemory/CombatRange/iterations:1/real_time", "above empty MB"), None, ""),
    ("store, 100k writes, 100 a frame", "BM_StoreWrites100kCommittedPerFrame", "BM_StoreRawSqlite100k/perTransaction:100", "<= 1.20"),
    ("store open, 1,000 keys", "BM_StoreOpen1000Keys", "BM_StoreOpenRawSqlite1000Keys", "<= 1.30"),
    ("commit policy (raw per frame / raw once)", "BM_StoreRawSqlite100k/perTransaction:100", "BM_StoreRawSqlite100k/perTransaction:100000", ""),
    ("UI frame, 2,000 widgets as buttons", "BM_UiFrame/buttons:1", "BM_UiFrame/buttons:0", ""),
    ("main-thread queue, 1,000 callbacks", "BM_QueueRun1kCallbacks", "BM_Baseline_Direct1kCallbacks", ""),
    ("embedded ad server, one ad request", "BM_AdServerRequest", "BM_Baseline_JsonRoundTrip", ""),
    ("start to menu, headless (parse alone)", "BM_StartToMenuHeadless/iterations:10",
     "BM_Baseline_ParseStartupFiles", "<= 500 ms"),
    ("start to menu, a cold process (parse alone)", "BM_StartToMenuProcess/iterations:5/real_time",
     "BM_Baseline_ParseStartupFiles", "<= 500 ms"),
    ("start to menu, window offscreen (parse alone)", "BM_StartToMenuWindow/iterations:5/real_time",
     "BM_Baseline_ParseStartupFiles", "<= 1,500 ms"),
    ("mission 0 load behind its panel (parse alone)", "BM_MissionLoad/iterations:20",
     "BM_Baseline_ParseMissionFiles", "<= 50 ms"),
    ("autoplay all, game s per wall s / its replay", C("BM_AutoplayAll/iterations:1/manual_time", "game s per wall s"),
     C("BM_ReplayOfAutoplayAll/iterations:1/manual_time", "game s per wall s"), "bot >= 1000"),
    ("autoplay all, peak MB / its replay", C("BM_AutoplayAll/iterations:1/manual_time", "peak MB"),
     C("BM_ReplayOfAutoplayAll/iterations:1/manual_time", "peak MB"), "bot <= 64"),
]
for m in (19, 34):  # the heaviest missions: five friendly tanks under fire, many soldiers
    rows += [
        (f"mission {m} frame (whole) / Bullet step alone", f"BM_MissionFrame/mission:{m}/iterations:1200",
         f"BM_MissionStepBullet/mission:{m}/iterations:1200", "frame <= 1 ms"),
        (f"mission {m} physics, ours / Bullet alike", f"BM_MissionStepOurs/mission:{m}/iterations:1200/manual_time",
         f"BM_MissionStepBullet/mission:{m}/iterations:1200", ""),
    ]
rows.append(("mission scene load, slowest / Loading scene", ("slowest", "BM_MissionLoad/position:"),
             "BM_MissionLoad/position:1/iterations:10", "<= 50 ms"))
for name in sorted(runs):
    if name.startswith("Frame/") and not name.startswith("Frame/Vision") and name != "Frame/Plain/real_time":
        rows.append(("frame with " + name.split("/")[1], name, "Frame/Plain/real_time", ""))
vision = []
for table, threads in ((runs, "all threads"), (runs2, "2 threads")):
    for name in sorted(table):
        if name.startswith("Frame/Vision/"):
            vision.append((f"vision {name.split('/')[2]}, {threads}", ("counter", name, "fused_ratio"), table))

def shown(v, u):
    if v is None:
        return "-"
    v = v / SCALE[u] if u in SCALE else v  # times are kept in ns
    return (f"{v:,.0f}" if abs(v) >= 100 else f"{v:.3g}") + (" " + u if u else "")

def pair(vs):
    return (min(vs), statistics.median(vs)) if vs else (None, None)

print(f"Minimum and median of {sys.argv[3]} repetitions (real time unless a counter).")
print(f"| {'figure':44} | {'ours min / median':>23} | {'baseline min / median':>23} | {'ratio min / median':>18} | goal")
print(f"|{'-'*46}|{'-'*25}|{'-'*25}|{'-'*20}|------")
for label, ours, base, goal in rows:
    o, b = values(ours), values(base) if base else []
    if not o and not b:
        continue
    om, omed = pair(o)
    bm, bmed = pair(b)
    ratio = "-"
    if o and b and len(o) == len(b):
        rs = [x / y for x, y in zip(o, b) if y]
        if rs:
            ratio = f"{min(rs):.2f} / {statistics.median(rs):.2f}"
    ou, bu = unit(ours), unit(base) if base else ""
    print(f"| {label:44} | {shown(om, ou) + ' / ' + shown(omed, ou):>23} | "
          f"{(shown(bm, bu) + ' / ' + shown(bmed, bu)) if b else '-':>23} | {ratio:>18} | {goal}")
for label, spec, table in vision:
    v = values(spec, table)
    if v:
        m, med = pair(v)
        print(f"| {label:44} | {'':>23} | {'plain frame':>23} | {m:.2f} / {med:.2f}{'':>7} | <= 1.15")
for table in (runs, runs2):
    for name, reps in sorted(table.items()):
        for b in reps:
            if b.get("error_occurred"):
                print(f"{name}: {b.get('error_message')}")
                break
PY
