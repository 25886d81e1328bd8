#!/usr/bin/env bash
# A short real-window run: the window has the demo's class, by which desktops group and
# label it (the same for the packed build as for the regular one); the demo measures its
# rate, quits on Esc with status 0, and says nothing on stderr (in a sanitizer build, no
# report).
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
launch "$OMBRIVEL_BIN"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
[ "$class" = '"ombrivel4k", "ombrivel4k"' ] || fail "the window's class is $class"
wait_until 60 measured || fail "the caption never showed a measured rate"
sleep 1
shown=$(caption)
key Escape
expect_exit 0 10
[ ! -s "$WORK/stderr" ] || fail "the demo wrote to stderr"
echo "ran, class $class, showed '$shown', quit cleanly"
