#!/usr/bin/env bash
# Installs what is missing, builds Quenlo and starts it. Files named after the
# command open in it, relative to the folder you call it from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target quenlo mz80tape
exec "$root/build/app/quenlo" "$@"
