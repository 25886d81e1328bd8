#!/usr/bin/env bash
# The GL call stream of the real binary, traced: start-up in order, and every frame
# exactly what the demo's core computes for the pinned knots and the frame times the
# trace itself shows. O, W and Shift+W are pressed along the way and must show in it.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
trace=$WORK/demo.trace
start_demo apitrace trace --output="$trace"
# The pauses stretch 4 times at most: every traced frame is dumped and checked, which is
# slow where the demo is. Where the waits stretch, each pause lasts for a few traced
# frames at least: the tracer runs on that processor too, so the frames come slower than
# the time scale tells. (Counting them dumps the trace so far, too slow for a trace that
# grows at full speed.) The tracer writes as it goes, a block at a time: a count may lag.
traced_frames() { apitrace dump --color=never "$trace" 2>/dev/null | grep -c '^[0-9]* glXSwapBuffers(' || true; }
# pause SECONDS: lets SECONDS of frames pass (see settle), and 3 traced frames at least.
pause() {
    local floor
    settle "$1" 4
    [ "$TIME_SCALE" -gt 1 ] || return 0
    floor=$(($(traced_frames) + 3))
    more_traced() { sleep 2 && [ "$(traced_frames)" -ge "$floor" ]; }
    wait_until 30 more_traced || fail "the trace grew by less than 3 frames in $(calc "30 * $TIME_SCALE") s"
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
