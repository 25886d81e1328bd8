#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: in the
# Release build, and the unit tests with a short real-window run in an AddressSanitizer
# and UndefinedBehaviorSanitizer build. Extra arguments go to both ctest runs
# (for example -L soak for the soak test).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build test
jobs=$(nproc)

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$jobs"
(cd build/release && ctest --output-on-failure -j "$jobs" "$@")

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBRIVEL_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
(cd build/sanitize && ctest --output-on-failure -j "$jobs" -L 'unit|smoke' "$@")
