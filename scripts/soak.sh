#!/usr/bin/env bash
# Installs what is missing, builds the Release demo and runs the soak test: 75 s of the
# real demo under a hail of key presses (SOAK_SECONDS sets another length).
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$lib_root"
scripts/install-deps.sh build test
cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)"
cd build/release && ctest --output-on-failure -V -L soak
