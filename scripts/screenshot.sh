#!/usr/bin/env bash
# Renders the real demo on a private X server and writes docs/screenshot.png: the first
# knot of a pinned seed, three seconds in, at rest with the backdrop taking its colour.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build test shot
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DOMBRIVEL_TESTS=ON >/dev/null
cmake --build build/release --target ombrivel4k xprobe -j "$(nproc)"

XSERVER_DIR=$(mktemp -d)
OMBRIVEL_BIN=$PWD/build/release/ombrivel4k
XPROBE=$PWD/build/release/tests/xprobe
export XSERVER_DIR OMBRIVEL_BIN XPROBE
tests/window/xserver.sh start "$XSERVER_DIR"
source tests/window/lib.sh
trap 'cleanup; tests/window/xserver.sh stop "$XSERVER_DIR"; rm -rf "$XSERVER_DIR"' EXIT

start_demo
while [ "$(calc "$(since "$window_seen") < 3")" = 1 ]; do sleep 0.05; done
mkdir -p docs
import -window "$window" docs/screenshot.png
key Escape
expect_exit 0 5
echo "wrote docs/screenshot.png"
