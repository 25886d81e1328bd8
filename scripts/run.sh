#!/usr/bin/env bash
# Installs what is missing, builds the Release demo and starts it on the current display.
# It builds the demo alone (no tests); the other scripts switch the tests back on.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DOMBRIVEL_TESTS=OFF >/dev/null
cmake --build build/release --target ombrivel4k -j "$(nproc)"
exec build/release/ombrivel4k
