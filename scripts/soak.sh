#!/usr/bin/env bash
# Installs what is missing, builds the Release demo and runs the soak test: 75 s of the
# real demo under a hail of key presses (SOAK_SECONDS sets another length).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build test
cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)"
cd build/release && ctest --output-on-failure -V -L soak
