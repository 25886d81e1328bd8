#!/usr/bin/env bash
# private_tmp.sh COMMAND...: runs COMMAND in a private mount namespace whose /tmp,
# /dev/shm, home folder and XDG_RUNTIME_DIR are new, empty and noexec, as on a hardened
# desktop. Nobody else sees or writes them, so whatever is found in them afterwards was
# put there by COMMAND, however busy the machine is. The source and build folders
# (OMBRIVEL_SOURCE_DIR, OMBRIVEL_BUILD_DIR) stay reachable at their places wherever they
# lie. A user who is not root gets the namespace inside a user namespace of their own,
# where the folders are mounted as its root, and COMMAND then runs as that user again,
# in a second user namespace, so that programs that look the user up (the GL driver
# does, for its cache) find the user they were started as.
# Where no such namespace can be made (a chroot, a kernel without user namespaces), it
# says why on stderr and exits with status 77.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
map=() as_user=()
if [ "$(id -u)" -ne 0 ]; then
    map=(--map-root-user)
    as_user=(unshare --user "--map-user=$(id -u)" "--map-group=$(id -g)" --)
fi
if ! why=$(unshare --mount "${map[@]}" -- mount -t tmpfs tmpfs /tmp 2>&1); then
    echo "no private mount namespace here (${why:-unshare failed})" >&2
    exit 77
fi

# shellcheck disable=SC2016 # expanded by the inner shell
exec unshare --mount "${map[@]}" -- bash -c '
    set -euo pipefail
    masked=()
    for dir in /tmp /dev/shm "$HOME" ${XDG_RUNTIME_DIR:+"$XDG_RUNTIME_DIR"}; do
        [ ! -d "$dir" ] || [ "$dir" = / ] || masked+=("$dir")
    done
    # The folders to keep, held open, then bound back from what is held: a path would
    # lead into the new, empty folders.
    kept=() fds=() ids=()
    for dir in "$OMBRIVEL_SOURCE_DIR" "$OMBRIVEL_BUILD_DIR"; do
        exec {fd}<"$dir"
        kept+=("$dir") fds+=("$fd") ids+=("$(stat -c %d:%i "$dir")")
    done
    for dir in "${masked[@]}"; do
        mode=1777
        [ "$dir" != "$HOME" ] && [ "$dir" != "${XDG_RUNTIME_DIR:-}" ] || mode=700
        mount -t tmpfs -o "noexec,nosuid,nodev,mode=$mode" tmpfs "$dir"
    done
    for i in "${!kept[@]}"; do
        if [ "$(stat -c %d:%i "${kept[i]}" 2>/dev/null)" != "${ids[i]}" ]; then
            mkdir -p "${kept[i]}"
            mount --no-canonicalize --rbind "/proc/self/fd/${fds[i]}" "${kept[i]}"
        fi
        eval "exec ${fds[i]}<&-"
    done
    # A TMPDIR in one of the new folders is gone: their own /tmp serves instead.
    [ -d "${TMPDIR:-/tmp}" ] || unset TMPDIR
    exec "$@"' - "${as_user[@]}" "$@"
