#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60).
#
#   tools/run-fuzzers.sh [SECONDS] [TARGET...]
#
# TARGET is a name such as tape_reader (fuzz/fuzz_tape_reader.cpp); without
# one, every target runs, one after the other. Each target starts from its
# seeds in fuzz/corpus/<target>/ and keeps what it learns in
# build-fuzz/corpus/<target>/; an input that breaks a property or crashes is
# written to build-fuzz/findings/<target>/. The run prints executions,
# executions per second and the processor seconds the fuzzer got for each
# target, and exits 1 when anything was found.
# Keep every finding as tests/regressions/<target>/<name>: the ordinary tests
# replay it (tests/core/test_fuzz_regressions.cpp).
#
# Each target runs as many fuzzing processes side by side as the machine has
# processors; they share the corpus folder, each taking up what the others
# find, and the executions printed are those of all of them together.
#
# Environment: QUENLO_FUZZ_BUILD (build folder, default build-fuzz),
# QUENLO_FUZZ_JOBS (build parallelism, default 2), QUENLO_FUZZ_WORKERS
# (fuzzing processes per target, default the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=${QUENLO_FUZZ_BUILD:-build-fuzz}
jobs=${QUENLO_FUZZ_JOBS:-2}
workers=${QUENLO_FUZZ_WORKERS:-$(nproc)}

if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  targets=()
  for src in fuzz/fuzz_*.cpp; do
    name=${src#fuzz/fuzz_}
    targets+=("${name%.cpp}")
  done
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENLO_BUILD_FUZZ=ON -DQUENLO_SANITIZE=ON -DQUENLO_BUILD_GUI=OFF \
  -DQUENLO_BUILD_TESTS=OFF -DQUENLO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}"

# Short allocation stacks and a 16 MB quarantine of freed memory (still many
# inputs' worth) make each input cheaper; a use after free or a leak is
# still found, with five frames of where the memory came from.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:malloc_context_size=5:quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Inputs no longer than a target needs, so that it runs more of them; a
# dictionary of keywords or header and record bytes gets the mutations to the
# interesting states sooner.
options_for() {
  case $1 in
    tape_reader)  echo "-max_len=400 -dict=fuzz/dict/tape.dict" ;;
    header)       echo "-max_len=160 -dict=fuzz/dict/tape.dict" ;;
    checksum)     echo "-max_len=600" ;;
    hex_assembly) echo "-max_len=512 -dict=fuzz/dict/hex.dict" ;;
    prefs)        echo "-max_len=512 -dict=fuzz/dict/prefs.dict" ;;
    # One sample a byte: enough for a gap, a tape mark and the start of a
    # header block (the reading of whole blocks is cassette_pulses's).
    cassette)     echo "-max_len=4096" ;;
    # One half wave a byte: a header block (one copy) and a short body.
    cassette_pulses) echo "-max_len=4096" ;;
    # A header and a short body, or a listing of a few lines.
    charset)      echo "-max_len=400 -dict=fuzz/dict/listing.dict" ;;
    # A few lines: what goes wrong between lines shows in two or three.
    renumber)     echo "-max_len=192 -dict=fuzz/dict/listing.dict" ;;
    check)        echo "-max_len=96 -dict=fuzz/dict/listing.dict" ;;
    *)            echo "-max_len=256 -dict=fuzz/dict/listing.dict" ;;
  esac
}

# Processor seconds the shell's finished children have used so far (the
# second line of `times`, which must run in this shell, not a subshell), so
# that each target's share of a loaded machine shows next to its executions.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
children_cpu() {
  times >"$times_file"
  cpu_now=$(sed -n 2p "$times_file" | awk '{
    total = 0
    for (i = 1; i <= 2; ++i) { split($i, p, /m|s/); total += p[1] * 60 + p[2] }
    printf "%.1f", total }')
}

root=$PWD
build=$(cd "$build" && pwd)
found=0
summary=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  logs="$build/findings/$t.logs"
  # Findings and logs are this run's own; the corpus grows from run to run.
  rm -rf "$findings" "$logs"
  mkdir -p "$corpus" "$findings" "$logs"
  echo "== $t: ${seconds}s, $workers process(es)"
  status=0
  children_cpu
  cpu_before=$cpu_now
  # The first folder takes the new inputs; the seeds stay as they are. The
  # processes write their logs (fuzz-N.log) into the folder they start in.
  # shellcheck disable=SC2046
  (cd "$logs" && "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
    $(options_for "$t" | sed "s|-dict=|-dict=$root/|") -print_final_stats=1 \
    -jobs="$workers" -workers="$workers" -artifact_prefix="$findings/" \
    "$corpus" "$root/fuzz/corpus/$t" >"$logs/main.log" 2>&1) || status=$?
  children_cpu
  cpu=$(awk -v a="$cpu_before" -v b="$cpu_now" 'BEGIN { printf "%.1f", b - a }')
  execs=$(cat "$logs"/fuzz-*.log 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' |
          awk '{ n += $1 } END { if (NR) print n }')
  rate=$(cat "$logs"/fuzz-*.log 2>/dev/null | sed -n 's/^stat::average_exec_per_sec: *//p' |
         awk '{ n += $1 } END { if (NR) print n }')
  artefacts=$(find "$findings" -type f | wc -l)
  if [[ $status -ne 0 || $artefacts -ne 0 ]]; then
    found=1
    tail -n 40 "$logs"/fuzz-*.log "$logs/main.log"
    echo "!! $t: exit $status, $artefacts finding(s) in $findings"
    summary+=("$t ${execs:-?} ${rate:-?} $cpu FOUND")
  else
    summary+=("$t ${execs:-?} ${rate:-?} $cpu ok")
  fi
done

echo
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-14s %14s %10s %8s  %s\n' target executions exec/s "cpu s" result
for row in "${summary[@]}"; do
  # shellcheck disable=SC2086
  printf '%-14s %14s %10s %8s  %s\n' $row
done
exit $found
