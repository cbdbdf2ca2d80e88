#!/usr/bin/env bash
# `mz80tape check` against `mz80tape build` on the same listing, each as a
# whole process, measured with hyperfine: the benchmarks' 64 KB program and
# the 1 MB listing of 16 such programs. build stops at the first line that
# no longer fits the 65535 bytes of a tape record; check reads every line.
#
#   bench/check_vs_build.sh [BUILD]     BUILD defaults to build-bench (Release)
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/release_tools.sh "$@"
"$build/bench/bench_core" --write-listing="$work/64k.txt"
"$build/bench/bench_core" --write-listing-1mb="$work/1mb.txt"
for size in 64k 1mb; do
  echo "$size: $(stat -c %s "$work/$size.txt") bytes of listing;" \
    "check exits $("$build/cli/mz80tape" check "$work/$size.txt" >/dev/null 2>&1; echo $?)," \
    "build exits $("$build/cli/mz80tape" build "$work/$size.txt" -o "$work/out.mzt" >/dev/null 2>&1; echo $?)"
  hyperfine -N -i --warmup 10 --runs 100 --export-json "$work/$size.json" \
    "$build/cli/mz80tape check $work/$size.txt" \
    "$build/cli/mz80tape build $work/$size.txt -o $work/out.mzt" >/dev/null
  python3 - "$work/$size.json" "$size" <<'PY'
import json, sys
check, build = json.load(open(sys.argv[1]))["results"]
print(f"{sys.argv[2]}: median check {check['median'] * 1e3:.2f} ms, build {build['median'] * 1e3:.2f} ms, "
      f"ratio {check['median'] / build['median']:.2f}")
PY
done
