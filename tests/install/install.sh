#!/usr/bin/env bash
# The install tests' fixture: `install.sh install BUILD ROOT` installs the build into the
# folder ROOT with the prefix /usr; `install.sh uninstall BUILD ROOT` runs the uninstall
# target there and checks that it removed every file the install wrote.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
action=$1 build=$2 root=$3
case $action in
install)
    rm -rf "$root"
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
    echo "installed $(find "$root" -type f | wc -l) files into $root"
    ;;
uninstall)
    DESTDIR=$root cmake --build "$build" --target uninstall >/dev/null
    left=$(find "$root" -type f)
    [ -z "$left" ] || fail "the uninstall left $left"
    echo "the uninstall removed every installed file"
    rm -rf "$root"
    ;;
*) echo "usage: install.sh install|uninstall BUILD ROOT" >&2; exit 2 ;;
esac
