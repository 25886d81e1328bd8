#!/usr/bin/env bash
# The keys through real input (XTEST after focusing the window): W and Shift+W, Space
# during the rest, Esc, and a window manager's close request.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"

# Space cuts the rest short: the next knot slides in long before the 5 s rest is over.
# Space is pressed again and again from the moment the window shows until the next knot
# comes: a press during the slide in changes nothing, so the first one that reaches the
# rest cuts it, however long the start-up's first frames take (an emulated processor's GL
# driver compiles its code then). Each press follows a look at the caption that still
# showed the first knot.
start_demo
first_knot=$(knot_named)
next_knot() { [ "$(knot_named)" != "$first_knot" ]; }
press_space() { next_knot || { key space && sleep 0.1 && next_knot; }; }
wait_until 5 press_space || fail "Space did not bring the next knot: '$(caption)'"
shown=$(since "$window_seen")
# Without Space the rest alone brings the next knot 5.75 s after the loop starts, which is
# after the window showed. 5 s leaves room for the polls; where the waits stretch, the
# bound stays below the rest's end by a poll or two.
bound=5
[ "$TIME_SCALE" -eq 1 ] || bound=5.5
num "$shown" '<' "$bound" || fail "the next knot came only after the rest: $shown s after the window showed"
echo "Space: next knot $shown s after the window showed"

# Esc quits.
key Escape
expect_exit 0 3
echo "Esc: quit with status 0"

# W draws outlines: the backdrop vanishes behind the knot's lines. Shift+W fills again.
# A demo of its own, whose first knot no stray Space can have cut short (a press sent
# as the next knot came may reach it once its slide in is over, where one frame takes
# longer than the slide). Lines and a filled knot are told apart by their solid share
# (see xprobe): a filled knot is nearly solid, lines are not, whichever knot shows. So
# where one frame outlasts the rest and the lines show the next knot, the check holds.
start_demo
wait_until 5 knot_in_view || fail "the knot never came into view"
settle 0.3 3
filled_solid=$(pixel solid_share)
key w
# One picture for every figure: two looks may catch two frames, or one of them half drawn.
lines_drawn() {
    shot=$(look) && [ "$(pixel corners_equal "$shot")" = 1 ] && [ "$(pixel corner "$shot")" = "0 0 0" ] &&
        lines=$(calc "1 - $(pixel black_share "$shot")") && num "$lines > 0.002"
}
wait_until 5 lines_drawn ||
    fail "W showed no lines on black: corner $(pixel corner "$shot"), $(pixel black_share "$shot") black"
solid=$(pixel solid_share "$shot")
num "$solid < $filled_solid / 2" ||
    fail "wireframe is $solid solid, as a filled shape is: the filled knot $filled_solid"
echo "W: lines cover $lines of the window, $solid solid; the filled knot $filled_solid solid"
key shift+w
backdrop_back() { [ "$(pixel corner)" != "0 0 0" ] && [ "$(pixel corners_equal)" = 1 ]; }
wait_until 5 backdrop_back || fail "Shift+W did not bring the backdrop back"
key Escape
expect_exit 0 3

# A window manager's close request quits as well.
start_demo
"$XPROBE" close "$window"
expect_exit 0 3
echo "close request: quit with status 0"
