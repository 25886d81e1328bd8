#!/usr/bin/env bash
# A packager's plain configure, `cmake -S . -B DIR` with nothing set, on a machine where
# GoogleTest cannot be found: the demo is still a target, there are no tests, and one
# line of the configure says why.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
source_dir=$1 dir=$2/plain-configure
rm -rf "$dir"
out=$(cmake -S "$source_dir" -B "$dir" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON 2>&1) ||
    fail "the configure failed:"$'\n'"$out"
why=$(grep -c '^-- Tests: off, GoogleTest was not found' <<<"$out" || true)
[ "$why" = 1 ] || fail "not one line says why the tests are off:"$'\n'"$out"
targets=$(cmake --build "$dir" --target help)
grep -qx '\.\.\. ombrivel4k' <<<"$targets" || fail "the demo is not a target"
! grep -qx '\.\.\. unit_tests' <<<"$targets" || fail "the tests are targets"
[ ! -e "$dir/CTestTestfile.cmake" ] || ! grep -q 'subdirs("tests")' "$dir/CTestTestfile.cmake" ||
    fail "the tests are configured"
grep '^-- Tests: ' <<<"$out"
rm -rf "$dir"
