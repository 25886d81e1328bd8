#!/usr/bin/env bash
# Installs with apt-get the Debian packages that the named tasks need and this machine
# lacks, through sudo when not root. It says in one line what it installs and keeps
# apt's own output in build/apt.log, whose end it shows when the install fails. When
# nothing is missing it needs no root and no sudo; when something is and root cannot be
# had, it names what is missing, gives the command to run as root, and exits with 1.
#   scripts/install-deps.sh TASK... [--packages PACKAGE...]
# Tasks: build, test, bench, shot, film, package (the install tests), wayland (the
# compositors the Wayland tests run under), deb (what builds the Debian packages: the
# source package's Build-Depends, through apt-get build-dep), distro (what checks them in
# fresh Debian systems, as CI does). Packages after --packages are installed as named.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$lib_root"

declare -A packages=(
    [build]="g++ cmake make libsdl1.2-dev libglu1-mesa-dev"
    [test]="libgtest-dev libx11-dev libgl1-mesa-dri xvfb xauth xdotool x11-utils apitrace faketime strace shellcheck git"
    [bench]="libbenchmark-dev valgrind binutils"
    [shot]="imagemagick"
    [film]="ffmpeg"
    [wayland]="weston kwin-wayland mutter labwc wlr-randr grim wtype wlrctl dbus-daemon dbus-bin imagemagick"
    [package]="dpkg-dev file desktop-file-utils man-db appstream"
    [deb]="dpkg-dev git"
    [distro]="dpkg-dev git debootstrap piuparts"
)
# Packages that came with a later release: left out where the archive has none (labwc
# and wlrctl came with Debian 13; on Debian 12 the Wayland tests do not run at all).
later=" labwc wlrctl "

# shellcheck source=scripts/apt.sh
source scripts/apt.sh

wanted=() build_deps=''
while [ $# -gt 0 ]; do
    case $1 in
    --packages) shift; wanted+=("$@"); break ;;
    deb) build_deps=yes ;;&
    *)
        [ -n "${packages[$1]+x}" ] || { echo "install-deps: unknown task '$1'" >&2; exit 2; }
        # shellcheck disable=SC2206 # the lists are words
        wanted+=(${packages[$1]})
        shift
        ;;
    esac
done

missing=()
for pkg in "${wanted[@]}"; do
    # SDL 1.2's compatibility layer serves as well as SDL 1.2 itself.
    if [ "$pkg" = libsdl1.2-dev ] && installed libsdl1.2-compat-dev; then
        continue
    fi
    if [[ $later == *" $pkg "* ]] && ! apt-cache show "$pkg" >/dev/null 2>&1; then
        continue
    fi
    installed "$pkg" || missing+=("$pkg")
done
# The source package's Build-Depends that dpkg-checkbuilddeps finds unmet, or all of them
# where dpkg-dev itself is missing.
unmet=''
if [ -n "$build_deps" ]; then
    if ! installed dpkg-dev; then
        unmet="the Build-Depends of debian/control"
    elif ! checked=$(dpkg-checkbuilddeps 2>&1); then
        unmet="debian/control's Build-Depends ${checked##*: }"
    fi
fi
[ ${#missing[@]} -gt 0 ] || [ -n "$unmet" ] || exit 0
what=${missing[*]} commands=()
[ ${#missing[@]} -eq 0 ] || commands+=("apt-get install --no-install-recommends ${missing[*]}")
if [ -n "$unmet" ]; then
    what+="${what:+, and }$unmet"
    commands+=("apt-get build-dep --no-install-recommends ./")
fi

if ! become_root; then
    cat >&2 <<TEXT
install-deps: missing packages: $what
Installing them takes root, which sudo does not give here. As root, in $lib_root, run:
  apt-get update$(printf ' && %s' "${commands[@]}")
and then run this command again.
TEXT
    exit 1
fi
mkdir -p build
log=build/apt.log
echo "Installing $what (apt's output: $log)"
# shellcheck disable=SC2015 # each step runs only where it has something to install
if ! { "${as_root[@]}" apt-get update -q &&
    { [ ${#missing[@]} -eq 0 ] || "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"; } &&
    { [ -z "$unmet" ] || "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get build-dep -y -q --no-install-recommends ./; }; } >"$log" 2>&1; then
    echo "install-deps: the install failed; the end of $log:" >&2
    tail -n 25 "$log" >&2
    exit 1
fi
