#!/usr/bin/env bash
# Each installed program's manual page renders without a warning and covers what it
# must: its name, what the demo shows, the keys, the exit status and the environment.
# Its keys are those of the demo's table, which a unit test holds the page to (KeyPages,
# tests/app/key_pages_test.cpp).
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
root=$1
for program in "$root"/usr/bin/*; do
    name=$(basename "$program")
    page=$root/usr/share/man/man1/$name.1.gz
    [ -f "$page" ] || fail "$name has no manual page"
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$name's manual page renders with warnings:"$'\n'"$warnings"
    text=$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
    for heading in NAME SYNOPSIS DESCRIPTION KEYS "EXIT STATUS" ENVIRONMENT; do
        grep -q "^$heading\$" <<<"$text" || fail "$name's manual page has no $heading"
    done
    grep -q "^ *$name - " <<<"$text" || fail "$name's manual page is not named $name"
    for word in DISPLAY SDL_VIDEODRIVER; do
        grep -qw "$word" <<<"$text" || fail "$name's manual page never names $word"
    done
    echo "$name's manual page renders without warnings, $(wc -l <<<"$text") lines"
done

