#!/usr/bin/env bash
# Installs everything the build, the tests and the benchmarks need, builds
# everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh all
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENLO_BUILD_TESTS=ON -DQUENLO_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
