#!/usr/bin/env bash
# Runs bench_core (Release build) five times over and prints, for each
# conversion and size, the median throughput in MB/s (10^6 bytes), its target,
# and the time per byte against the 64 KB run (linear cost: at most 1.5 at 8 MB).
# Exits 1 when a target is missed.
#
#   bench/run_core.sh [BUILD]     BUILD defaults to build-bench
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUENLO_BUILD_GUI=OFF \
  -DQUENLO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_core >/dev/null

out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bench/bench_core" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out" --benchmark_out_format=json >/dev/null

python3 - "$out" <<'EOF'
import json, sys
targets = {"BM_detokenise": 200, "BM_tokenise": 20, "BM_chr_encode": 100, "BM_hex_assembly": 50}
sizes = {"1": "64 KB", "16": "1 MB", "128": "8 MB"}
rates = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    name, arg = b["run_name"].split("/")
    rates[(name, arg)] = b["bytes_per_second"] / 1e6
ok = True
print(f"{'conversion':<16} {'size':>6} {'MB/s':>8} {'target':>7} {'per byte vs 64 KB':>18}")
for name, target in targets.items():
    for arg, size in sizes.items():
        rate = rates[(name, arg)]
        ratio = rates[(name, "1")] / rate
        miss = rate < target or (arg == "128" and ratio > 1.5)
        ok &= not miss
        print(f"{name[3:]:<16} {size:>6} {rate:8.1f} {target:7} {ratio:18.2f}{'  MISSED' if miss else ''}")
sys.exit(0 if ok else 1)
EOF
