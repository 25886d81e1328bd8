#!/usr/bin/env bash
# The GL call stream of the real binary, traced: start-up in order, and every frame
# exactly what the demo's core computes for the pinned knots and the frame times the
# trace itself shows. O, W and Shift+W are pressed along the way and must show in it.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
trace=$WORK/demo.trace
start_demo apitrace trace --output="$trace"
# The pauses stretch 4 times at most: every traced frame is dumped and checked, which is
# slow where the demo is. Each pause lasts for a few shown frames at least, so that each
# key lands in a frame of its own: the tracer runs on the demo's processor too, so its
# frames come slower than the time scale tells. They are counted on the screen, as the
# trace cannot be read while it grows without dumping it whole.
# pause SECONDS: lets SECONDS of frames pass (see settle), and 3 shown frames at least.
pause() {
    settle "$1" 4
    "$XPROBE" frames "$window" 3 "$(calc "30 * $TIME_SCALE")" ||
        fail "the window showed less than 3 new frames in $(calc "30 * $TIME_SCALE") s"
}
pause 1
key o
pause 0.5
key w
pause 0.5
key shift+w
pause 0.5
key Escape
expect_exit 0 20

report=$WORK/report
apitrace dump --color=never "$trace" | "$TRACE_CHECK" "$FIRST_SEED" >"$report" || fail "trace check failed"
cat "$report"
frames=$(sed -n 's/^frames //p' "$report")
[ "$frames" -ge 10 ] || fail "only $frames frames traced"
# One of each, in the order pressed.
expected=$'wobble off\npolygon mode GL_LINE\npolygon mode GL_FILL'
[ "$(sed -n 's/ at frame.*//p' "$report")" = "$expected" ] || fail "the keys did not show as pressed"
