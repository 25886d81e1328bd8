#!/usr/bin/env bash
# The Debian packages, made as a distribution makes them: the source package of the commit
# checked out (HEAD; changes not committed are not in it), and the binary packages built
# from it by dpkg-buildpackage as the user who runs this (they need no root). Installs what
# building them needs first (install-deps.sh deb).
#   scripts/package.sh [DIR]      both into DIR (default build/package, made anew)
#   scripts/package.sh source DIR  the source package alone: ombrivel4k_VERSION.dsc and
#                                  its tarball, into DIR
#   scripts/package.sh binary DSC DIR [OPTION...]
#                                  the binary packages of the source package DSC into
#                                  DIR, with OPTIONs for dpkg-buildpackage (-a ARCH,
#                                  -P PROFILES); installs nothing
# Each prints the packages it made, one a line. DEB_BUILD_OPTIONS builds in parallel on every
# processor unless it says otherwise.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

# source_package DIR: the source package of HEAD into DIR.
source_package() {
    local dir=$1 work name
    [ -z "$(git -C "$lib_root" status --porcelain --untracked-files=no)" ] ||
        echo "package: the source package is of HEAD, without the changes not committed" >&2
    work=$(mktemp -d)
    on_exit rm -rf "$work"
    name=ombrivel4k-$(dpkg-parsechangelog -l "$lib_root/debian/changelog" -S Version)
    git -C "$lib_root" archive --format=tar --prefix="$name/" HEAD | tar -x -C "$work"
    (cd "$work" && dpkg-source -b "$name" >/dev/null)
    mkdir -p "$dir"
    mv "$work"/*.dsc "$work"/*.tar.* "$dir"/
    ls "$dir"/*.dsc "$dir"/*.tar.*
}

# binary_packages DSC DIR [OPTION...]: the binary packages of DSC into DIR, and the build's
# output into DIR/build.log.
binary_packages() {
    local dsc dir=$2 work log
    dsc=$(realpath "$1")
    shift 2
    mkdir -p "$dir"
    work=$(mktemp -d "$(realpath "$dir")/.build.XXXXXX")
    on_exit rm -rf "$work"
    log=$dir/build.log
    if [[ ${DEB_BUILD_OPTIONS:-} != *parallel=* ]]; then
        DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)"
        export DEB_BUILD_OPTIONS
    fi
    if ! { dpkg-source -x "$dsc" "$work/source" &&
        (cd "$work/source" && dpkg-buildpackage -b -us -uc "$@"); } >"$log" 2>&1; then
        echo "package: the build of $(basename "$dsc") failed; the end of $log:" >&2
        tail -n 30 "$log" >&2
        exit 1
    fi
    mv "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes "$dir"/
    ls "$dir"/*.deb
}

case ${1:-} in
source) source_package "$2" ;;
binary) binary_packages "${@:2}" ;;
*)
    dir=${1:-$lib_root/build/package}
    [ -n "${1:-}" ] || rm -rf "$dir"
    "$lib_root/scripts/install-deps.sh" deb
    source_package "$dir"
    binary_packages "$dir"/*.dsc "$dir"
    ;;
esac
