#!/usr/bin/env bash
# Installs what is missing, builds Quenlo and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUENLO_BUILD_TESTS=OFF -DQUENLO_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target quenlo mz80tape
exec build/app/quenlo "$@"
