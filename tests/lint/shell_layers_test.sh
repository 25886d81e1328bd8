#!/usr/bin/env bash
# The shell library leans one way: the tests may use scripts/, and scripts/ never sources
# or runs a file of tests/. Fails on a line of a file in scripts/ (comments aside) that
# names a file git tracks under tests/; a built program under a build folder's tests/ is
# not one.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
cd "$lib_root"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    skip "$lib_root is not a git checkout, so which files it holds is not known"

# Each path under tests/ that a line names, after its file's name.
# shellcheck disable=SC2016 # awk's own program
named=$(git ls-files -z scripts | xargs -0 awk '!/^[[:space:]]*#/ {
    while (match($0, /tests\/[A-Za-z0-9_.\/-]*[A-Za-z0-9_]/)) {
        print FILENAME, substr($0, RSTART, RLENGTH)
        $0 = substr($0, RSTART + RLENGTH)
    } }' | sort -u)
found=$(while read -r file path; do
    ! git ls-files --error-unmatch -- "$path" >/dev/null 2>&1 || echo "$file: $path"
done <<<"$named")
[ -z "$found" ] || fail "scripts/ uses files of tests/: $found"
echo "scripts/ uses no file of tests/"
