#!/usr/bin/env bash
# `mz80tape list` of the 64 KB tape against `cat` of the same file, each as a
# whole process, measured with hyperfine. Exits 1 when the listing takes more
# than twice as long as cat.
#
#   bench/cli_vs_cat.sh [BUILD]     BUILD defaults to build-bench (Release)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUENLO_BUILD_GUI=OFF \
  -DQUENLO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_core mz80tape >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The benchmarks' 64 KB program, written to a tape the way a user would.
"$build/bench/bench_core" --write-listing="$work/prog.txt"
"$build/cli/mz80tape" build "$work/prog.txt" -o "$work/prog.mzt"
echo "tape: $(stat -c %s "$work/prog.mzt") bytes; listing: $(stat -c %s "$work/prog.txt") bytes"

hyperfine -N --warmup 50 --runs 500 --export-json "$work/times.json" \
  "cat $work/prog.mzt" "$build/cli/mz80tape list $work/prog.mzt"

python3 - "$work/times.json" <<'EOF'
import json, sys
cat, lst = json.load(open(sys.argv[1]))["results"]
ratio = lst["median"] / cat["median"]
print(f"median: cat {cat['median'] * 1e3:.3f} ms, mz80tape list {lst['median'] * 1e3:.3f} ms, "
      f"ratio {ratio:.2f} (target <= 2)")
sys.exit(0 if ratio <= 2 else 1)
EOF
