# shellcheck shell=bash
# Sourced by the scripts that ask apt for packages: whether a package is installed, and
# how apt is run as root.

# installed PACKAGE: whether dpkg has PACKAGE installed.
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# become_root: sets as_root to the prefix that runs a command as root: nothing for root,
# sudo for a user whom sudo lets (it may ask for the password once). Fails for a user
# without sudo, or whom sudo refuses.
# shellcheck disable=SC2034 # as_root is for the scripts that source this
become_root() {
    as_root=()
    [ "$(id -u)" -ne 0 ] || return 0
    command -v sudo >/dev/null 2>&1 && sudo -v || return 1
    as_root=(sudo)
}

# multiarch: this system's multiarch triplet (x86_64-linux-gnu, aarch64-linux-gnu, ...), the
# folder under /usr/lib that holds its libraries.
multiarch() { dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch; }
