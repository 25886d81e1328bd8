# Sourced by the scripts that ask apt for packages: whether a package is installed, and
# the prefix that runs apt as root (sudo, unless the caller is root already).

# installed PACKAGE: whether dpkg has PACKAGE installed.
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
