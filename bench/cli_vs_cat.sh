#!/usr/bin/env bash
# `mz80tape list` of the 64 KB tape against `cat` of the same file, and
# `mz80tape build` of its listing against `cat` of the listing, each as a whole
# process, measured with hyperfine. Both programs write to standard output,
# which hyperfine sends to /dev/null: a tape written to a file would add the
# disk's time for making it durable, which `cat` does not pay. Exits 1 when
# either takes more than twice as long as its cat.
#
#   bench/cli_vs_cat.sh [BUILD]     BUILD defaults to build-bench (Release)
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/release_tools.sh "$@"
# The benchmarks' 64 KB program, written to a tape the way a user would.
"$build/bench/bench_core" --write-listing="$work/prog.txt"
"$build/cli/mz80tape" build "$work/prog.txt" -o "$work/prog.mzt"
echo "tape: $(stat -c %s "$work/prog.mzt") bytes; listing: $(stat -c %s "$work/prog.txt") bytes"

hyperfine -N --output=null --warmup 50 --runs 500 --export-json "$work/times.json" \
  "cat $work/prog.mzt" "$build/cli/mz80tape list $work/prog.mzt" \
  "cat $work/prog.txt" "$build/cli/mz80tape build $work/prog.txt -o -"

python3 - "$work/times.json" <<'PY'
import json, sys
cat_tape, lst, cat_listing, build = json.load(open(sys.argv[1]))["results"]
ok = True
for name, cat, cmd in (("list", cat_tape, lst), ("build", cat_listing, build)):
    ratio = cmd["median"] / cat["median"]
    cpu = (cmd["user"] + cmd["system"]) / (cat["user"] + cat["system"])
    print(f"{name}: median cat {cat['median'] * 1e3:.3f} ms, mz80tape {cmd['median'] * 1e3:.3f} ms, "
          f"ratio {ratio:.2f} (target <= 2); processor time ratio {cpu:.2f}")
    ok &= ratio <= 2
sys.exit(0 if ok else 1)
PY
