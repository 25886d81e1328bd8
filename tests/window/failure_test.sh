#!/usr/bin/env bash
# Without a display, or on an X server without GLX, the demo says why in one line on
# stderr and exits with status 1 within 2 s.
source "$(dirname "$0")/lib.sh"

# expect_failure WHAT ENV...: runs the demo in the environment ENV and checks that it
# fails as WHAT says (an extended regular expression), followed by SDL's own reason.
expect_failure() {
    local what=$1 status=0 started took
    shift
    started=$(now)
    timeout 10 env "$@" "$OMBRIVEL_BIN" 2>"$WORK/stderr" >/dev/null || status=$?
    took=$(since "$started")
    [ "$status" -eq 1 ] || fail "$what: status $status, expected 1"
    [ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "$what: stderr is not one line"
    grep -Eq "^ombrivel4k: ($what): ." "$WORK/stderr" || fail "$what: stderr says '$(cat "$WORK/stderr")'"
    [ "$(calc "$took < 2")" = 1 ] || fail "$what: took $took s"
    echo "$(cat "$WORK/stderr") (after $took s)"
}

# Without X, SDL may still find a video driver of its own (a console one), without GL.
expect_failure "cannot initialise SDL|cannot open the 1024x768 OpenGL window" -u DISPLAY

setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -extension GLX \
    3>"$WORK/display" </dev/null >"$WORK/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; cleanup' EXIT
has_display() { [ -s "$WORK/display" ]; }
wait_until 20 has_display || fail "the GLX-less X server did not start"
expect_failure "cannot open the 1024x768 OpenGL window" DISPLAY=":$(tr -d '\n' <"$WORK/display")"
