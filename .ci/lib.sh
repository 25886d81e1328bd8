# shellcheck shell=bash
# Sourced by CI's scripts, after scripts/lib.sh: what they share.

# isolated COMMAND...: runs COMMAND in a network namespace of its own, with its loopback
# up and nothing else: neither the network nor another root's or the machine's sockets.
isolated() { unshare --net -- sh -c 'ip link set lo up 2>/dev/null || true; exec "$@"' - "$@"; }
