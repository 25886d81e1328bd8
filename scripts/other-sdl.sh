#!/usr/bin/env bash
# Unpacks, beside the build, the run-time library of the SDL 1.2 that this machine does
# not run, so that the demo can be tested on both without swapping the installed
# packages: SDL 1.2 itself (source package libsdl1.2) and its compatibility layer over
# SDL 2 (source package sdl12-compat). Which one the system runs is told by the source
# package of the package that holds the system's libSDL-1.2.so.0, since the binary
# packages' names differ between releases. Installs the other library's own dependencies
# (install-deps.sh) and keeps what it unpacked for the next run.
# Prints one line: the other library's short name (classic or compat) and the folder that
# holds its libSDL-1.2.so.0, for LD_LIBRARY_PATH; or "none" and the reason, where this
# release's archive has no second SDL 1.2.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$lib_root"

# shellcheck source=scripts/apt.sh
source scripts/apt.sh
system_libs=/usr/lib/$(multiarch)

# source_of PACKAGE: its source package's name.
source_of() { dpkg-query -W -f='${source:Package}' "$1"; }

system=$(dpkg-query -S "$system_libs/libSDL-1.2.so.0" 2>/dev/null | cut -d: -f1) ||
    { echo "other-sdl: no SDL 1.2 package is installed ($system_libs/libSDL-1.2.so.0)" >&2; exit 1; }
case $(source_of "$system") in
libsdl1.2) name=compat wanted=sdl12-compat packages="libsdl1.2-compat libsdl1.2debian" ;;
sdl12-compat) name=classic wanted=libsdl1.2 packages="libsdl1.2debian" ;;
*) echo "other-sdl: $system is of no SDL 1.2 source package known here" >&2; exit 1 ;;
esac
root=$PWD/build/sdl/$name

# library_in ROOT: the first libSDL-1.2.so.0 unpacked in ROOT that leads to a real file
# inside ROOT (a link may lead out of it, to a library that only the system has).
library_in() {
    local found
    while IFS= read -r -d '' found; do
        case $(readlink -f "$found") in "$1"/*)
            [ -f "$found" ] && { dirname "$found"; return; } ;;
        esac
    done < <(find "$1/usr/lib" -name libSDL-1.2.so.0 -print0 2>/dev/null)
    return 1
}

if ! libdir=$(library_in "$root"); then
    # Every version the archive has of the candidates, of the wanted source package.
    # shellcheck disable=SC2086 # one package a word
    versions=$(apt-cache show $packages 2>/dev/null |
        awk -v wanted="$wanted" '/^Package:/ { p = $2 } /^Version:/ { v = $2 }
            /^Source:/ { s = $2 } /^$/ { if (s == wanted) print p "=" v; s = "" }
            END { if (s == wanted) print p "=" v }')
    for version in $versions; do
        rm -rf "$root" && mkdir -p "$root/deb"
        (cd "$root/deb" && apt-get download -q "$version") >>build/apt.log 2>&1 ||
            { echo "other-sdl: cannot download $version; see build/apt.log" >&2; exit 1; }
        dpkg-deb -x "$root"/deb/*.deb "$root"
        libdir=$(library_in "$root") && break
    done
    if [ -z "${libdir:-}" ]; then
        rm -rf "$root"
        echo "none: this release's archive has no $wanted build of SDL 1.2 beside the system's $system"
        exit 0
    fi
fi
# The library's own dependencies, each the first of its alternatives.
depends=$(dpkg-deb -f "$root"/deb/*.deb Depends | tr ',' '\n' |
    sed -E 's/\|.*//; s/\(.*\)//; s/:any//; s/ //g' | grep -v '^$' | sort -u)
# shellcheck disable=SC2086 # one package a word
scripts/install-deps.sh --packages $depends >&2
echo "$name $libdir"
