#!/usr/bin/env bash
# debian-base.sh RELEASE DIR [ARCH]: makes DIR a fresh minimal Debian RELEASE (bookworm,
# trixie, ...) for ARCH (arm64, ...; default this machine's), as a minimal install has it:
# the base system of debootstrap's minbase, with apt's package lists of that release (and
# dpkg told not to wait for the disk: such a system is thrown away after its use). The
# base system is made once, from the Debian archive that apt uses on this machine, and kept
# in OMBRIVEL_BASE_CACHE (default /var/cache/ombrivel4k) for the next time, outside any
# checkout, one a release and architecture. A foreign ARCH runs through the kernel's
# binfmt_misc handler for it (qemu-user). Needs root.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
release=$1 dir=$2 arch=${3:-$(dpkg --print-architecture)}
cache=${OMBRIVEL_BASE_CACHE:-/var/cache/ombrivel4k}/$release-$arch-minbase
[ "$(id -u)" -eq 0 ] || { echo "debian-base: making a Debian system takes root" >&2; exit 1; }
cd "$lib_root"
mkdir -p build "$(dirname "$cache")"

# One run makes a base system at a time; another that needs the same one waits for it.
exec {lock}>"$cache.lock"
flock "$lock"
if [ ! -e "$cache/.complete" ]; then
    # The Debian archive among apt's sources here, whichever release it serves.
    # shellcheck disable=SC2016 # apt's own fields, which apt expands
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
        awk '$2 !~ /-security$/ { print $1; exit }')
    [ -n "$mirror" ] || { echo "debian-base: apt has no Debian archive among its sources" >&2; exit 1; }
    echo "debian-base: making a minbase Debian $release for $arch, kept in $cache (log: build/debootstrap.log)"
    # debootstrap mounts /proc and /sys in the system it makes: in a mount namespace of
    # its own those mounts end with it, however it ends, and never stay behind in the
    # cache. It makes the system beside the cache and renames it when it is whole.
    rm -rf --one-file-system "$cache" "$cache.new"
    if ! unshare --mount --propagation private -- \
        debootstrap --arch="$arch" --variant=minbase "$release" "$cache.new" "$mirror" >build/debootstrap.log 2>&1; then
        echo "debian-base: debootstrap failed; the end of build/debootstrap.log:" >&2
        tail -n 15 build/debootstrap.log >&2
        rm -rf --one-file-system "$cache.new"
        exit 1
    fi
    touch "$cache.new/.complete"
    mv "$cache.new" "$cache"
fi
exec {lock}>&-
rm -rf --one-file-system "$dir"
mkdir -p "$dir"
cp -a "$cache/." "$dir"
rm -f "$dir/.complete"
cp /etc/resolv.conf "$dir/etc/resolv.conf" # how this machine reaches the archive now
# A system made to be thrown away: dpkg need not wait for each file it writes to reach the
# disk, which is a third of an install's time on two busy processors.
echo force-unsafe-io >"$dir/etc/dpkg/dpkg.cfg.d/ombrivel4k-unsafe-io"
scripts/in-chroot.sh "$dir" apt-get update -q >>build/debootstrap.log 2>&1 ||
    { echo "debian-base: apt-get update failed in $dir; see build/debootstrap.log" >&2; exit 1; }
