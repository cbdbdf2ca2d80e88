# Sourced by the whole-process benchmarks: builds bench_core and mz80tape
# in a Release tree without the windows ($1, default build-bench), sets
# `build` to it, and gives the caller a temporary folder `work` that is
# removed on exit.
build=${1:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUENLO_BUILD_GUI=OFF \
  -DQUENLO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_core mz80tape >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
