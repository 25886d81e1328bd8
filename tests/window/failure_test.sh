#!/usr/bin/env bash
# Where the window cannot be shown, the demo says why in one line on stderr, exits with
# status 1 within 2 s (stretched by the time scale), and leaves the terminal it was
# started from as it was. It runs on a pseudo-terminal, in the user's environment without
# SDL_VIDEODRIVER, so that a video driver that drew on the terminal or changed its modes
# would show.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"

# in_terminal DIR DEMO: runs inside the pseudo-terminal. Keeps the terminal's modes
# before and after (when there is a terminal), and the demo's stderr and status, in DIR;
# stdout stays on the terminal.
in_terminal='dir=$1 demo=$2
modes() { if [ -t 0 ]; then stty -g; fi >"$dir/modes.$1"; }
modes before
status=0
"$demo" 2>"$dir/stderr" || status=$?
modes after
echo "$status" >"$dir/status"'

makes_terminals || echo "$unmet_reason: stdout goes to a file and the terminal's modes are not compared"

# expect_failure WHAT ENV...: runs the demo with the variables ENV changed (env's form),
# and checks that it fails with the message "ombrivel4k: WHAT" (WHAT an extended regular
# expression for the whole rest of the line), with nothing else on the terminal.
expect_failure() {
    local what=$1 started took status
    shift
    rm -f "$WORK"/{modes.*,stderr,status}
    started=$(now)
    on_terminal env TERM=xterm timeout 10 env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "$@" \
        bash -c "$in_terminal" - "$WORK" "$OMBRIVEL_BIN" </dev/null >"$WORK/terminal" 2>&1 || true
    took=$(since "$started")
    status=$(cat "$WORK/status" 2>/dev/null || echo none)
    [ "$status" = 1 ] || fail "$what: status $status, expected 1; the terminal shows '$(head -c 500 "$WORK/terminal")'"
    [ ! -s "$WORK/terminal" ] || fail "$what: the terminal received $(od -c "$WORK/terminal" | head -5)"
    cmp -s "$WORK/modes.before" "$WORK/modes.after" || fail "$what: the terminal's modes changed"
    [ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "$what: stderr is not one line"
    grep -Eq "^ombrivel4k: $what\$" "$WORK/stderr" || fail "$what: stderr says '$(cat "$WORK/stderr")'"
    num "$took < 2 * $TIME_SCALE" || fail "$what: took $took s"
    echo "$(cat "$WORK/stderr") (after $took s)"
}

# Second X servers, in folders under WORK, stopped when the test ends.
xserver() { "$lib_root/scripts/xserver.sh" "$@" >/dev/null; }
stop_servers() {
    for dir in "$WORK"/x-*; do
        xserver stop "$dir"
    done
}
on_exit stop_servers

# With no display named, the line names every variable that could name one.
if sdl_speaks_wayland; then
    expect_failure "no display to open the window on: set DISPLAY or WAYLAND_DISPLAY, or start it from a desktop session" -u DISPLAY
else
    expect_failure "no display to open the window on: set DISPLAY, or start it from a desktop session" -u DISPLAY
fi

# A display that names a server which has gone.
xserver start "$WORK/x-gone"
gone=":$(tr -d '\n' <"$WORK/x-gone/display")"
xserver stop "$WORK/x-gone"
server_gone() { ! DISPLAY=$gone xdpyinfo >/dev/null 2>&1; }
wait_until 10 server_gone || fail "the X server on $gone did not stop"
expect_failure "cannot reach the X display \"$gone\" that DISPLAY names: .+" DISPLAY="$gone"

# A video driver that the user names is the one used: one SDL does not have cannot be
# reached, and SDL's dummy driver has no GL.
expect_failure "cannot reach the video driver \"nosuchdriver\" that SDL_VIDEODRIVER names: .+" SDL_VIDEODRIVER=nosuchdriver
expect_failure "cannot open the 1024x768 OpenGL window: .+" DISPLAY="$gone" SDL_VIDEODRIVER=dummy

# An X server without GLX.
xserver start "$WORK/x-noglx" --without-glx
expect_failure "cannot open the 1024x768 OpenGL window: .+" DISPLAY=":$(tr -d '\n' <"$WORK/x-noglx/display")"
