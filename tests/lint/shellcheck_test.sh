#!/usr/bin/env bash
# Every shell file that git tracks passes shellcheck at the warning level: the files named
# *.sh and those whose first line starts a shell. Sourced files are followed from the top
# of the checkout (.shellcheckrc).
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
cd "$lib_root"
command -v shellcheck >/dev/null || fail "no shellcheck here (scripts/install-deps.sh test installs it)"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    skip "$lib_root is not a git checkout, so which shell files it holds is not known"

files=()
while IFS= read -r -d '' file; do
    if [[ $file == *.sh ]] || head -n 1 -- "$file" | grep -qE '^#!.*[/ ](ba|da)?sh( |$)'; then
        files+=("$file")
    fi
done < <(git ls-files -z)
[ ${#files[@]} -gt 0 ] || fail "git tracks no shell file here"
shellcheck -S warning -- "${files[@]}" || fail "shellcheck finds the above in the ${#files[@]} shell files"
echo "shellcheck -S warning: nothing to report in ${#files[@]} shell files"
