#!/usr/bin/env bash
# Prints where the packed demo's bytes go: its size after each step, from the regular
# Release build to the packed file.
#   packed/size-steps.sh [BUILD_DIR]   (default build/release, configured and built)
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
cd "$lib_root"
build=${1:-build/release}
cmake --build "$build" --target ombrivel4k ombrivel4k_size_flags packed >/dev/null
work=$(mktemp -d)
on_exit rm -rf "$work"
# The build's own strip, which knows its processor's files.
strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")
stripped() { "${strip:-strip}" -o "$work/s" "$1" && stat -c %s "$work/s"; }
bytes() { stat -c %s "$1"; }
# The unpacker's own bytes: its one segment as the kernel loads it.
unpacker=$(($(readelf -lW "$build/packed/unpacker" | awk '$1 == "LOAD" { print $5 }')))
# Its words, coded before the image: its lines, and the code that runs after decoding.
words=$((0x$(readelf -SW "$build/packed/unpacker" | sed -n 's/.* \.words  *PROGBITS  *[0-9a-f]*  *[0-9a-f]*  *\([0-9a-f]*\) .*/\1/p')))
image=$(bytes "$build/packed/ombrivel4k.image")
packed=$(bytes "$build/packed/ombrivel4k")
cat <<TABLE
| step | bytes |
|---|---|
| the regular Release build, stripped | $(stripped "$build/ombrivel4k") |
| compiler flags for size (-Oz, link-time optimisation, GOT calls, ...), stripped | $(stripped "$build/packed/ombrivel4k_size_flags") |
| own entry point and linker script, stripped | $(stripped "$build/packed/ombrivel4k_linked") |
| trimmed: imports by name, no symbol, version or hash tables, no section headers | $image |
| with the unpacker's words before it: its lines, and the code that runs after decoding | $((image + words)) |
| compressed: model header and coded bits | $((packed - unpacker)) |
| with the unpacker's loaded bytes ($unpacker: ELF headers, entry point, decoder): the packed demo | $packed |
TABLE
