# Sourced by the scripts that film or photograph the real demo: installs what they need
# (the tasks in PICTURE_TASKS, besides build, test and shot), builds the Release demo,
# starts a private X server and brings in the window tests' helpers (launch, start_demo,
# caption, key, ...). The server stops when the script ends.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck disable=SC2086 # one task a word
scripts/install-deps.sh build test shot ${PICTURE_TASKS:-}
cmake --preset release >/dev/null
cmake --build build/release --target ombrivel4k xprobe -j "$(nproc)" >/dev/null

XSERVER_DIR=$(mktemp -d)
OMBRIVEL_BIN=$PWD/build/release/ombrivel4k
XPROBE=$PWD/build/release/tests/xprobe
export XSERVER_DIR OMBRIVEL_BIN XPROBE
tests/window/xserver.sh start "$XSERVER_DIR" >/dev/null
source tests/window/lib.sh
trap 'cleanup; tests/window/xserver.sh stop "$XSERVER_DIR"; rm -rf "$XSERVER_DIR"' EXIT

# rest_until SECONDS: waits until the demo's window has been up for SECONDS.
rest_until() {
    while [ "$(calc "$(since "$window_seen") < $1")" = 1 ]; do sleep 0.02; done
}
