#!/usr/bin/env bash
# Hardened kernels: vm.memfd_noexec, set for a private pid namespace. At 1 memory files
# are made non-executable unless asked otherwise, and the packed demo, which asks, opens
# its window and quits on Escape with status 0. At 2 executable memory files are refused,
# and it says why in one line on stderr and exits with status 1 within 2 s.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/../window/lib.sh"

# "${in_pid_namespace[@]}" LEVEL COMMAND...: COMMAND in a new pid namespace whose
# vm.memfd_noexec is LEVEL.
in_pid_namespace=(unshare --pid --fork --mount-proc --
    sh -c 'echo "$1" >/proc/sys/vm/memfd_noexec && shift && exec "$@"' -)

[ -e /proc/sys/vm/memfd_noexec ] || skip "this kernel ($(uname -r)) has no vm.memfd_noexec"
# A user namespace's root may not set it either.
[ "$(id -u)" -eq 0 ] ||
    skip "setting vm.memfd_noexec, even for a private pid namespace, takes root, and this runs as $(id -un)"
why=$("${in_pid_namespace[@]}" 1 true 2>&1) ||
    skip "no pid namespace whose vm.memfd_noexec can be set here (${why:-unshare failed})"

launch "${in_pid_namespace[@]}" 1 "$OMBRIVEL_BIN"
key Escape
expect_exit 0 10
echo "vm.memfd_noexec=1: the window opened and the demo quit on Escape"

status=0
started=$(now)
said=$("${in_pid_namespace[@]}" 2 "$OMBRIVEL_BIN" 2>&1 >/dev/null) || status=$?
took=$(since "$started")
echo "vm.memfd_noexec=2: status $status after $took s, stderr: $said"
[ "$status" -eq 1 ] || fail "status $status, expected 1"
[ "$said" = "ombrivel4k: cannot unpack: this system does not let programs run from memory files (vm.memfd_noexec)" ] ||
    fail "stderr is not the one line that names the cause"
num "$took" '<' 2 || fail "took $took s"
