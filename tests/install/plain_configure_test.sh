#!/usr/bin/env bash
# A packager's plain configure, `cmake -S . -B DIR` with nothing set, on a machine where
# GoogleTest cannot be found: the demo is still a target, there are no tests, and one
# line of the configure says why.
set -euo pipefail
source_dir=$1 dir=$2/plain-configure
rm -rf "$dir"
out=$(cmake -S "$source_dir" -B "$dir" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON 2>&1) ||
    { echo "FAIL: the configure failed:" >&2; echo "$out" >&2; exit 1; }
why=$(grep -c '^-- Tests: off, GoogleTest was not found' <<<"$out" || true)
[ "$why" = 1 ] || { echo "FAIL: not one line says why the tests are off:" >&2; echo "$out" >&2; exit 1; }
targets=$(cmake --build "$dir" --target help)
grep -qx '\.\.\. ombrivel4k' <<<"$targets" || { echo "FAIL: the demo is not a target" >&2; exit 1; }
! grep -qx '\.\.\. unit_tests' <<<"$targets" || { echo "FAIL: the tests are targets" >&2; exit 1; }
[ ! -e "$dir/CTestTestfile.cmake" ] || ! grep -q 'subdirs("tests")' "$dir/CTestTestfile.cmake" ||
    { echo "FAIL: the tests are configured" >&2; exit 1; }
grep '^-- Tests: ' <<<"$out"
rm -rf "$dir"
