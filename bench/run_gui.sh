#!/usr/bin/env bash
# Runs bench_gui (Release build) three times offscreen and three times under
# Xvfb with the xcb platform, and prints for each figure each run's median
# elapsed time, the median of the three, the processor time and the target,
# with the share of processor time the host took away during each run.
# Exits 1 when a median misses its target.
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
for run in 1 2 3; do
  for platform in offscreen xcb; do
    head -1 /proc/stat >"$work/$platform-$run.before"
    out=(--benchmark_out="$work/$platform-$run.json" --benchmark_out_format=json)
    if [ "$platform" = xcb ]; then
      QT_QPA_PLATFORM=xcb xvfb-run -a "$build/bench/bench_gui" "${out[@]}" >/dev/null 2>&1
    else
      QT_QPA_PLATFORM=offscreen "$build/bench/bench_gui" "${out[@]}" >/dev/null 2>&1
    fi
    head -1 /proc/stat >"$work/$platform-$run.after"
  done
done

python3 - "$work" <<'PY'
import json, statistics, sys
work = sys.argv[1]

def figure(b):
    name = b["run_name"]
    if name.startswith("BM_StartUp"):
        return ("start-up, cold" if "cold:1" in name else "start-up, warm"), 300
    if name.startswith("BM_OpenTape64KMarks"):
        return "open 64 KB tape, " + ("marks on" if "marks:1" in name else "marks off"), 100
    if name.startswith("BM_TypeKey64KMarks"):
        return "key, " + ("marks on" if "marks:1" in name else "marks off"), 5
    if name.startswith("BM_OpenTape64K"):
        return "open 64 KB tape", 100
    if name.startswith("BM_TypeTenKey64K"):
        return "ten-key letter", 5
    return "replace-all 1 MB, " + b.get("label", ""), 200

# On a virtual machine the host may run other guests on our processors (the
# "steal" column of /proc/stat): elapsed times grow with it, processor times
# do not.
def steal(platform, run):
    before, after = ([int(x) for x in open(f"{work}/{platform}-{run}.{t}").read().split()[1:]]
                     for t in ("before", "after"))
    spent = [a - b for a, b in zip(after, before)]
    return 100 * spent[7] / sum(spent)

ok = True
for platform in ("offscreen", "xcb"):
    rows = {}
    for run in (1, 2, 3):
        for b in json.load(open(f"{work}/{platform}-{run}.json"))["benchmarks"]:
            if b.get("aggregate_name") != "median":
                continue
            scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
            rows.setdefault(figure(b), []).append((b["real_time"] * scale, b["cpu_ms"]))
    stolen = "  ".join(f"{steal(platform, run):6.0f}%" for run in (1, 2, 3))
    print(f"\n{platform}: elapsed ms (median of each run), their median, processor ms, target ms")
    print(f"{'steal':<34} {stolen}")
    for (name, target), values in rows.items():
        wall = statistics.median(v[0] for v in values)
        cpu = statistics.median(v[1] for v in values)
        runs = "  ".join(f"{v[0]:7.2f}" for v in values)
        miss = wall > target
        ok &= not miss
        print(f"{name:<34} {runs}  median {wall:7.2f}  cpu {cpu:7.2f}  target {target}"
              f"{'  MISSED' if miss else ''}")
sys.exit(0 if ok else 1)
PY
