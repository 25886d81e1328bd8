#!/usr/bin/env bash
# Installs what is missing, builds the Release demo and starts it on the current display.
#   scripts/run.sh          the demo, build/release/ombrivel4k
#   scripts/run.sh packed   the packed 4K build of it, build/release/packed/ombrivel4k,
#                           where packed/ has parts for this machine (it says so where not)
# It builds the demo alone and leaves the folder's tests as they are: on where GoogleTest
# is installed or another script has turned them on.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$lib_root"
case ${1:-} in
"") target=ombrivel4k demo=build/release/ombrivel4k ;;
packed) target=packed demo=build/release/packed/ombrivel4k ;;
*) echo "usage: scripts/run.sh [packed]" >&2; exit 2 ;;
esac
scripts/install-deps.sh build
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
missing=$(sed -n 's/^OMBRIVEL_PACKED_MISSING:INTERNAL=//p' build/release/CMakeCache.txt)
if [ "$target" = packed ] && [ -n "$missing" ]; then
    echo "run: there is no packed demo for this machine: $missing" >&2
    exit 1
fi
cmake --build build/release --target "$target" -j "$(nproc)"
exec "$demo"
