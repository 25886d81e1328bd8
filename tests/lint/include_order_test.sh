#!/usr/bin/env bash
# The folders of src/ are layers in one order, common <- knot <- stage <- app: a file
# includes from its own folder and from those before it only, so each folder builds and
# reads without the ones after it. Fails on every include of the project's own headers
# that runs against the order, naming the file and the line.
#   tests/lint/include_order_test.sh [SOURCE_DIR]   (default: the checkout around it)
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
src=${1:-$lib_root}/src
[ -d "$src" ] || fail "no src/ in ${1:-$lib_root}"
layers=(common knot stage app)

rank() {
    local i
    for i in "${!layers[@]}"; do
        [ "${layers[i]}" = "$1" ] && echo "$i" && return
    done
    echo -1
}

files=0 against=()
for layer in "${layers[@]}"; do
    own=$(rank "$layer")
    while IFS= read -r -d '' file; do
        files=$((files + 1))
        while IFS=: read -r line included; do
            folder=${included%%/*}
            [ "$folder" != "$included" ] || folder=$layer # a header beside the file
            if [ "$(rank "$folder")" -lt 0 ] || [ "$(rank "$folder")" -gt "$own" ]; then
                against+=("src/$layer/${file#"$src/$layer/"}:$line includes \"$included\"")
            fi
        done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
            sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
    done < <(find "$src/$layer" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -print0)
done
for folder in "$src"/*/; do
    folder=$(basename "$folder")
    [ "$(rank "$folder")" -ge 0 ] || against+=("src/$folder: a folder outside the order ${layers[*]}")
done
[ "$files" -gt 0 ] || fail "no C++ file in $src"
if [ ${#against[@]} -gt 0 ]; then
    printf '%s\n' "${against[@]}" >&2
    fail "${#against[@]} findings against the order ${layers[*]}"
fi
echo "includes in the order ${layers[*]}: nothing against it in $files files"
