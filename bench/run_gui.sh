#!/usr/bin/env bash
# Runs bench_gui (Release build) three times offscreen and three times under
# Xvfb with the xcb platform, and prints for each figure the median of the
# three runs' medians (milliseconds of elapsed time), their range, the
# processor time and the target. Exits 1 when a median misses its target.
#
#   bench/run_gui.sh [BUILD]     BUILD defaults to build-bench-gui
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-bench-gui}
# Warnings are the test build's business; a measurement does not stop at one.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUENLO_BUILD_GUI=ON \
  -DQUENLO_BUILD_TESTS=OFF -DQUENLO_WERROR=OFF >/dev/null
cmake --build "$build" -j2 --target bench_gui >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -1 /proc/stat >"$work/stat-before"
for run in 1 2 3; do
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_gui" \
    --benchmark_out="$work/offscreen-$run.json" --benchmark_out_format=json >/dev/null 2>&1
  QT_QPA_PLATFORM=xcb xvfb-run -a "$build/bench/bench_gui" \
    --benchmark_out="$work/xcb-$run.json" --benchmark_out_format=json >/dev/null 2>&1
done
head -1 /proc/stat >"$work/stat-after"

python3 - "$work" <<'EOF'
import json, statistics, sys
work = sys.argv[1]

def figure(b):
    name = b["run_name"]
    if name.startswith("BM_StartUp"):
        return ("start-up, cold" if "cold:1" in name else "start-up, warm"), 300
    if name.startswith("BM_OpenTape64K"):
        return "open 64 KB tape", 100
    if name.startswith("BM_TypeTenKey64K"):
        return "ten-key letter", 5
    return "replace-all 1 MB, " + b.get("label", ""), 200

ok = True
print(f"{'platform':<10} {'figure':<32} {'median':>8} {'range':>17} {'cpu':>8} {'target':>7}")
for platform in ("offscreen", "xcb"):
    rows = {}
    for run in (1, 2, 3):
        for b in json.load(open(f"{work}/{platform}-{run}.json"))["benchmarks"]:
            if b.get("aggregate_name") != "median":
                continue
            scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
            rows.setdefault(figure(b), []).append((b["real_time"] * scale, b["cpu_ms"]))
    for (name, target), values in rows.items():
        wall = statistics.median(v[0] for v in values)
        cpu = statistics.median(v[1] for v in values)
        low, high = min(v[0] for v in values), max(v[0] for v in values)
        miss = wall > target
        ok &= not miss
        print(f"{platform:<10} {name:<32} {wall:8.2f} {low:8.2f}–{high:8.2f} {cpu:8.2f} {target:7}"
              f"{'  MISSED' if miss else ''}")
# On a virtual machine the host may run other guests on our processors: the
# "steal" column of /proc/stat. Elapsed times grow with it, processor times
# do not.
before, after = ([int(x) for x in open(f"{work}/stat-{t}").split()[1:]] for t in ("before", "after"))
spent = [a - b for a, b in zip(after, before)]
print(f"processor time taken by the host (steal) during the runs: {100 * spent[7] / sum(spent):.0f} %")
sys.exit(0 if ok else 1)
EOF
