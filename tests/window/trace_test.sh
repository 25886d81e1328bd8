#!/usr/bin/env bash
# The GL call stream of the real binary, traced: start-up in order, and every frame
# exactly what the demo's core computes for the pinned knots and the frame times the
# trace itself shows. O, W and Shift+W are pressed along the way and must show in it.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
trace=$WORK/demo.trace
start_demo apitrace trace --output="$trace"
# The pauses stretch 4 times at most: on the slowest machine that still leaves a dozen
# frames or more, and every traced frame is dumped and checked, which an emulated
# processor does slowly too.
settle 1 4
key o
settle 0.5 4
key w
settle 0.5 4
key shift+w
settle 0.5 4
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
