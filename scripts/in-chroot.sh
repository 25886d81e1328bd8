#!/usr/bin/env bash
# in-chroot.sh [--plain] DIR [VARIABLE=VALUE...] COMMAND...: runs COMMAND as root in the
# Debian system in DIR (see debian-base.sh), with a clean environment plus the VARIABLEs
# given, and /proc, /dev/shm, the pseudo-terminals and the base-system cache
# (/var/cache/ombrivel4k) mounted inside for the time it runs. The mounts are made in a
# mount namespace of its own, so none of them outlives it, however it ends (a test's
# timeout kills it outright), and no folder it mounted into is left for a later rm -rf to
# walk into. The system's root is a mount of its own, as a root is, so that what runs
# inside can make a private mount namespace of its own too (unshare's private propagation
# starts at /); with --plain it stays a plain folder, as in many build roots (pbuilder's),
# where nothing inside can. A mount that COMMAND leaves in the system is a fault: it names
# it and exits with 1. Otherwise exits with COMMAND's status. Needs root.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
if [ "${OMBRIVEL_OWN_MOUNTS:-}" != $$ ]; then
    OMBRIVEL_OWN_MOUNTS=$$ exec unshare --mount --propagation private -- "$0" "$@"
fi
plain=''
[ "$1" != --plain ] || { plain=yes; shift; }
dir=$(realpath "$1")
shift
cache=${OMBRIVEL_BASE_CACHE:-/var/cache/ombrivel4k}
# place SOURCE TARGET MOUNT-ARGUMENTS...: mounts inside DIR, to be taken down at the end.
place() {
    local target=$dir$2
    mkdir -p "$target"
    mount "${@:3}" "$1" "$target"
    on_exit umount -l "$target"
}
# mounted: the mount points in DIR, as this namespace sees them.
mounted() { awk -v dir="$dir" '$5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo | sort; }

[ -n "$plain" ] || mount --bind "$dir" "$dir"
place proc /proc -t proc
place tmpfs /dev/shm -t tmpfs -o nosuid,nodev,mode=1777
if [ "$(stat -f -c %T /dev/pts 2>/dev/null)" = devpts ]; then
    place /dev/pts /dev/pts --bind
fi
mkdir -p "$cache"
place "$cache" /var/cache/ombrivel4k --bind

ours=$(mounted)
status=0
chroot "$dir" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" "$@" || status=$?
left=$(comm -13 <(echo "$ours") <(mounted))
[ -z "$left" ] || { echo "in-chroot: the command left mounted in $dir: $left" >&2; exit 1; }
exit "$status"
