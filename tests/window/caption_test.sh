#!/usr/bin/env bash
# The window is 1024 x 768 and its caption names the knot and the measured frame rate,
# through both the ICCCM and the EWMH title.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
launch "$OMBRIVEL_BIN"

first=$(caption)
[[ $first =~ $CAPTION_RE ]] || fail "caption '$first' is not of the demo's form"
[ "${BASH_REMATCH[1]}" != "${BASH_REMATCH[2]}" ] || fail "p equals q in '$first'"
[[ $first == *" - 0.00 fps" ]] || fail "first caption '$first' shows a rate before any was measured"
knot=$(knot_named)

size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$size" = 1024x768 ] || fail "window is $size"

wait_until 30 measured || fail "the caption never showed a measured rate: '$(caption)'"
for property in WM_NAME _NET_WM_NAME; do
    text=$(caption $property)
    [[ $text =~ $CAPTION_RE ]] || fail "$property '$text' is not of the demo's form"
    [[ $text == *"$knot - "* ]] || fail "$property '$text' does not name the first knot $knot"
done
echo "caption: $(caption)"
key Escape
expect_exit 0 5
