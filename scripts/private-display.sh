# shellcheck shell=bash
# Sourced by the scripts that film or photograph the real demo: installs what they need
# (the tasks in PICTURE_TASKS, besides build, test and shot), builds the Release demo,
# starts a private X server and brings in the demo's helpers (scripts/demo.sh: launch, start_demo,
# rest_until, caption, key, ...). The server stops when the script ends.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$lib_root"
# shellcheck disable=SC2086 # one task a word
scripts/install-deps.sh build test shot ${PICTURE_TASKS:-}
cmake --preset release >/dev/null
cmake --build build/release --target ombrivel4k xprobe -j "$(nproc)" >/dev/null

OMBRIVEL_BIN=$PWD/build/release/ombrivel4k
XPROBE=$PWD/build/release/tests/xprobe
export OMBRIVEL_BIN XPROBE
private_display
# shellcheck source=scripts/demo.sh
source scripts/demo.sh
