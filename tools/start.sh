#!/usr/bin/env bash
# Installs what building and running Quenlo needs, builds it and starts it.
# Files named after the command open in it, relative to the folder you call
# it from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" app
# A first build leaves out the tests and benchmarks, whose tools start.sh
# does not install; a build folder that tools/test.sh set up keeps them.
options=()
[ -f "$root/build/CMakeCache.txt" ] || options=(-DQUENLO_BUILD_TESTS=OFF -DQUENLO_BUILD_BENCH=OFF)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target quenlo mz80tape
exec "$root/build/app/quenlo" "$@"
