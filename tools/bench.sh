#!/usr/bin/env bash
# Runs the benchmarks with repetitions and prints one table: each figure of ours beside the
# baseline measured in the same run (medians of real time), their ratio and the goal.
# Usage: tools/bench.sh [REPETITIONS]   (default 5; BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-5}
build_dir=${BUILD_DIR:-build}
jobs=$(nproc)
((jobs > 6)) && jobs=6
cmake --build "$build_dir" -j"$jobs" --target korvessa_bench >/dev/null
results=$(mktemp)
trap 'rm -f "$results"' EXIT
# Repetitions of all benchmarks are interleaved at random, so a machine whose load drifts
# during the run weighs on both sides of a pair alike.
"$build_dir/korvessa_bench" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true \
    --benchmark_out="$results" --benchmark_out_format=json >/dev/null
python3 - "$results" "$reps" <<'PY'
import json, sys

runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        runs[b["run_name"]] = b

# (label, ours, baseline, goal); a figure is a benchmark's median real time, or
# ("counter", benchmark, counter name) for a counter it reports.
rows = [
    ("ray cast, nothing moved", "BM_RaycastOurs/autoSync:1/moved:0", "BM_RaycastBullet/moved:0", "<= 1.20"),
    ("ray cast, 10 moved", "BM_RaycastOurs/autoSync:1/moved:10", "BM_RaycastBullet/moved:10", "grows with moved"),
    ("ray cast, 1,000 moved", "BM_RaycastOurs/autoSync:1/moved:1000", "BM_RaycastBullet/moved:1000", "grows with moved"),
    ("ray cast, sync off", "BM_RaycastOurs/autoSync:0/moved:0", "BM_RaycastBullet/moved:0", ""),
    ("step, 100 bodies", "BM_StepOurs/bodies:100/iterations:300", "BM_StepBullet/bodies:100/iterations:300", ""),
    ("step, 500 bodies", "BM_StepOurs/bodies:500/iterations:300", "BM_StepBullet/bodies:500/iterations:300", ""),
    ("step, 2,000 bodies", "BM_StepOurs/bodies:2000/iterations:300", "BM_StepBullet/bodies:2000/iterations:300", ""),
    ("store, 100k writes, 100 a frame", "BM_StoreWrites100kCommittedPerFrame", "BM_StoreRawSqlite100k/perTransaction:100", "~1.20"),
    ("commit policy (raw per frame / raw once)", "BM_StoreRawSqlite100k/perTransaction:100", "BM_StoreRawSqlite100k/perTransaction:100000", ""),
    ("UI frame, 2,000 widgets as buttons", "BM_UiFrame/buttons:1", "BM_UiFrame/buttons:0", ""),
    ("store open, 1,000 keys", "BM_StoreOpen1000Keys", "BM_StoreOpenRawSqlite1000Keys", ""),
    ("main-thread queue, 1,000 callbacks", "BM_QueueRun1kCallbacks", "BM_Baseline_Direct1kCallbacks", ""),
    ("embedded ad server, one ad request", "BM_AdServerRequest", "BM_Baseline_JsonRoundTrip", ""),
    ("world frame, engine per body: 1,000 / 100", ("counter", "BM_WorldFrame/bodies:1000/iterations:200", "engine ns/body"),
     ("counter", "BM_WorldFrame/bodies:100/iterations:200", "engine ns/body"), "~1 (linear)"),
    ("world frame, engine per body: 10,000 / 100", ("counter", "BM_WorldFrame/bodies:10000/iterations:200", "engine ns/body"),
     ("counter", "BM_WorldFrame/bodies:100/iterations:200", "engine ns/body"), "~1 (linear)"),
    ("combat step, 100 enemies + 300 shots", "BM_CombatStepOurs/iterations:500/manual_time",
     "BM_CombatStepBullet/swept:1/iterations:500", "<= 1.20"),
    ("combat frame (whole) / Bullet step alone", "BM_CombatFrame/iterations:500",
     "BM_CombatStepBullet/swept:1/iterations:500", "frame <= 1 ms"),
    ("start to menu, headless (parse alone)", "BM_StartToMenuHeadless/iterations:10",
     "BM_Baseline_ParseStartupFiles", "<= 500 ms"),
    ("start to menu, a cold process (parse alone)", "BM_StartToMenuProcess/iterations:5/real_time",
     "BM_Baseline_ParseStartupFiles", "<= 500 ms"),
    ("start to menu, window offscreen (parse alone)", "BM_StartToMenuWindow/iterations:5/real_time",
     "BM_Baseline_ParseStartupFiles", "<= 1,500 ms"),
    ("mission 0 load behind its panel (parse alone)", "BM_MissionLoad/iterations:20",
     "BM_Baseline_ParseMissionFiles", "<= 50 ms"),
    ("world frame, Bullet per body: 10,000 / 100", ("counter", "BM_WorldFrame/bodies:10000/iterations:200", "bullet us"),
     ("counter", "BM_WorldFrame/bodies:100/iterations:200", "bullet us"), "(for comparison)"),
    ("autoplay all, game s per wall s / its replay", ("counter", "BM_AutoplayAll/iterations:1/manual_time",
     "game s per wall s"), ("counter", "BM_ReplayOfAutoplayAll/iterations:1/manual_time", "game s per wall s"),
     "bot >= 1000"),
    ("autoplay all, peak MB / its replay", ("counter", "BM_AutoplayAll/iterations:1/manual_time", "peak MB"),
     ("counter", "BM_ReplayOfAutoplayAll/iterations:1/manual_time", "peak MB"), "bot <= 64"),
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
    if name.startswith("Frame/") and name != "Frame/Plain/real_time":
        rows.append(("frame with " + name.split("/")[1], name, "Frame/Plain/real_time", ""))

def figure(spec):
    if isinstance(spec, tuple) and spec[0] == "slowest":  # the largest time of a family
        family = [b for n, b in runs.items() if n.startswith(spec[1]) and not n.startswith(spec[1] + "1/")
                  and not b.get("error_occurred")]
        if not family:
            return None, ""
        worst = max(family, key=lambda b: b["real_time"])
        return worst["real_time"], worst["time_unit"] + " (" + worst["run_name"].split("position:")[1].split("/")[0] + ")"
    if isinstance(spec, tuple):
        _, bench, counter = spec
        b = runs.get(bench)
        if b is None or counter not in b:
            return None, ""
        value = b[counter]
        if counter == "bullet us":  # per body, to compare like with engine ns/body
            value = value * 1000.0 / int(bench.split("bodies:")[1].split("/")[0])
            return value, "ns/body"
        return value, "ns/body"
    b = runs.get(spec)
    if b is None or b.get("error_occurred"):
        return None, ""
    return b["real_time"], b["time_unit"]

def shown(value, unit):
    if value is None:
        return "-"
    return (f"{value:,.0f}" if value >= 100 else f"{value:.3g}") + " " + unit

print(f"Medians of {sys.argv[2]} repetitions, real time.")
print(f"| {'figure':45} | {'ours':>16} | {'baseline':>16} | {'ratio':>6} | goal")
print(f"|{'-'*47}|{'-'*18}|{'-'*18}|{'-'*8}|------")
for label, ours, base, goal in rows:
    o, ou = figure(ours)
    b, bu = figure(base)
    if o is None and b is None:
        continue
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    def ns(v, u):  # times of different units compare in one unit
        return v * scale.get(u.split(" ")[0], 1)
    ratio = f"{ns(o, ou) / ns(b, bu):.2f}" if o is not None and b else "-"
    print(f"| {label:45} | {shown(o, ou):>16} | {shown(b, bu):>16} | {ratio:>6} | {goal}")
for name in ("BM_StepOurs/bodies:100/iterations:300", "BM_StepOurs/bodies:500/iterations:300",
             "BM_StepOurs/bodies:2000/iterations:300"):
    b = runs.get(name)
    if b is not None and b.get("error_occurred"):
        print(f"{name}: {b.get('error_message')}")
PY
