#!/usr/bin/env bash
# The thin layer is told from the core by the file's name, in every folder of src/:
#   *_sdl.h, *_sdl.cpp  the platform: the real backend and what only the real program does
#                       (window, start-up, signals, allocator, main); the one place that
#                       calls SDL, GL, GLU and the system, and includes their headers;
#   *_gl.h              the frame's steps through the backend: templates over it, which
#                       call only its methods (common/backend_calls.h) and include the core,
#                       other *_gl.h, GL's header for its enums and SDL's event record;
#   any other name      the core: plain functions over plain records, which include the
#                       core only, the standard library and SDL's event record.
# The libraries follow the names (CMakeLists.txt): the platform's sources and main's are
# *_sdl.cpp files, the core's none. Fails on every file against the rule, naming the file,
# the line and what it holds.
#   tests/lint/thin_layer_test.sh [SOURCE_DIR]   (default: the checkout around it)
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
root=${1:-$lib_root}
src=$root/src
[ -d "$src" ] || fail "no src/ in $root"

# kind FILE: platform, backend or core, by its name.
kind() {
    case $1 in
    *_sdl.h | *_sdl.cpp) echo platform ;;
    *_gl.h) echo backend ;;
    *_gl.*) echo misnamed ;;
    *) echo core ;;
    esac
}

# The headers of the system that a file of a kind may include besides the standard
# library's (<name>, no folder, no suffix).
allowed_system() {
    case $1:$2 in
    platform:*) return 0 ;;
    backend:GL/gl.h | backend:SDL_events.h | backend:SDL_keysym.h) return 0 ;;
    core:SDL_events.h | core:SDL_keysym.h) return 0 ;;
    *) [[ $2 =~ ^[a-z_]+$ ]] ;;
    esac
}

# The project's headers that a file of a kind may include, by their kind.
allowed_own() {
    case $1:$2 in
    platform:*) return 0 ;;
    backend:core | backend:backend | core:core) return 0 ;;
    *) return 1 ;;
    esac
}

files=0 against=()
while IFS= read -r -d '' file; do
    files=$((files + 1))
    name=src/${file#"$src/"}
    own=$(kind "$file")
    [ "$own" != misnamed ] || against+=("$name: a *_gl file is a header of templates over the backend")
    while IFS=: read -r line included; do
        case $included in
        \<*) allowed_system "$own" "${included:1:-1}" ||
            against+=("$name:$line, $own, includes $included") ;;
        *) allowed_own "$own" "$(kind "$included")" ||
            against+=("$name:$line, $own, includes \"$included\", $(kind "$included")") ;;
        esac
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" |
        sed -n 's/^\([0-9]*\):[^"<]*"\([^"]*\)".*/\1:\2/p; s/^\([0-9]*\):[^"<]*<\([^>]*\)>.*/\1:<\2>/p')
    if [ "$own" != platform ]; then
        # A call of SDL, GL or GLU itself, outside comments: "name(" with nothing between.
        while IFS=: read -r line text; do
            against+=("$name:$line, $own, calls $(grep -o '\b\(glu\?[A-Z][A-Za-z0-9]*\|SDL_[A-Za-z0-9_]*\)[[:space:]]*(' <<<"$text" | head -1)")
        done < <(sed 's://.*$::' "$file" | grep -n '\b\(glu\?[A-Z][A-Za-z0-9]*\|SDL_[A-Za-z0-9_]*\)[[:space:]]*(')
    fi
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -print0)
[ "$files" -gt 0 ] || fail "no C++ file in $src"

# Each source of the lists "set(OMBRIVEL_<LIST>_SOURCE[S] ...)", as "LIST FILE".
listed=0
while read -r list source; do
    listed=$((listed + 1))
    own=$(kind "$source")
    case $list in
    PLATFORM | MAIN) [ "$own" = platform ] || against+=("CMakeLists.txt: $source, $own, among the platform's sources") ;;
    *) [ "$own" != platform ] || against+=("CMakeLists.txt: $source, platform, among the core's sources of $list") ;;
    esac
done < <(awk '/^set\(OMBRIVEL_[A-Z]+_SOURCES?([ )]|$)/ { list = $0; sub(/^set\(OMBRIVEL_/, "", list); sub(/_SOURCES?.*/, "", list); open = 1 }
    open { for (i = 1; i <= NF; i++) if ($i ~ /^src\//) { f = $i; sub(/\)$/, "", f); print list, f } }
    open && /\)/ { open = 0 }' "$root/CMakeLists.txt")
[ "$listed" -gt 0 ] || fail "no sources listed in $root/CMakeLists.txt"
if [ ${#against[@]} -gt 0 ]; then
    printf '%s\n' "${against[@]}" >&2
    fail "${#against[@]} findings against the thin layer's rule"
fi
echo "the thin layer by its names: nothing against the rule in $files files"
