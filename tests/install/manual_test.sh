#!/usr/bin/env bash
# The installed manual page renders without a warning and covers what it must: what the
# demo shows, the keys, the exit status and the environment. Its keys are those of the
# demo's table, which a unit test holds the page to (KeyPages, tests/app/key_pages_test.cpp).
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
page=$1/usr/share/man/man1/ombrivel4k.1.gz
warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page renders with warnings:"$'\n'"$warnings"
text=$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
for heading in NAME SYNOPSIS DESCRIPTION KEYS "EXIT STATUS" ENVIRONMENT; do
    grep -q "^$heading\$" <<<"$text" || fail "the manual page has no $heading"
done
for word in DISPLAY SDL_VIDEODRIVER; do
    grep -qw "$word" <<<"$text" || fail "the manual page never names $word"
done
echo "the manual page renders without warnings, $(wc -l <<<"$text") lines"
