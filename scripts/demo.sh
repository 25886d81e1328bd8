# shellcheck shell=bash
# Sourced, after a private X server is up, by the scripts and tests that run the real demo
# on it: the demo under test, its window, its caption, its keys and its exit. The
# environment names the X server's folder (XSERVER_DIR); the demo is OMBRIVEL_BIN where a
# caller starts it with start_demo.
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

DISPLAY=":$(tr -d '\n' <"$XSERVER_DIR/display")"
export DISPLAY
export GALLIUM_DRIVER=llvmpipe

# The demo is started with the calendar clock set to FIRST_SEED (2026-01-01 00:01:00
# UTC). It reads the clock a moment later, so its seed is one of the next few seconds;
# from every one of the first 40 the second knot differs from the first in p or q.
# shellcheck disable=SC2034 # for the tests that source this
FIRST_SEED=1767225660

# The waits are written for a demo that draws 30 frames a second or more. Where it draws
# fewer (on an emulated processor, say), the time_scale fixture (tests/window/time_scale.sh)
# keeps in the X server's folder the factor that stretches them: the limits of wait_until
# and expect_exit, and the pauses that let frames pass.
TIME_SCALE=$(cat "$XSERVER_DIR/time_scale" 2>/dev/null || echo 1)

WORK=$(mktemp -d)
on_exit rm -rf "$WORK"
demo_pid=
window=
window_seen=

# The demo runs as the leader of its own process group (detach), so that stopping it
# stops the wrappers (faketime, apitrace) and the demo behind them together.
stop_demo() {
    stop_group "$demo_pid"
    demo_pid=
}
on_exit stop_demo

# A failed check shows the demo's stderr as well: WORK/stderr, or the file that a test
# names in demo_stderr for the demo it judges.
fail_details() {
    local file=${demo_stderr:-$WORK/stderr}
    if [ -s "$file" ]; then
        echo "demo's stderr:"
        cat "$file"
    fi
}

window_or_exit() { find_window || demo_gone; }
find_window() { window=$(xdotool search --onlyvisible --name '^Ombrivel 4K' 2>/dev/null | head -1) && [ -n "$window" ]; }

# launch COMMAND...: starts COMMAND as the demo under test, in a process group of its
# own, and waits for the demo's window (there is never more than one).
launch() {
    ! find_window || fail "a demo window is already open"
    detach "$@" 2>"$WORK/stderr"
    demo_pid=$!
    wait_until 60 window_or_exit || fail "no demo window appeared"
    find_window || fail "the demo ended before its window appeared"
    window_seen=$(now)
}

# start_demo [COMMAND...]: launches the demo (under COMMAND, if given) with the clock set.
# shellcheck disable=SC2120 # most callers add no command
start_demo() {
    launch env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime '2026-01-01 00:01:00' "$@" "$OMBRIVEL_BIN"
}

# rest_until SECONDS: waits until the demo's window has been up for SECONDS.
rest_until() { sleep_until "$window_seen" "$1"; }

# caption [PROPERTY]: the window's title as WM_NAME (default) or _NET_WM_NAME holds it.
# shellcheck disable=SC2120 # the tests name the property
caption() {
    xprop -id "$window" "${1:-WM_NAME}" | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
}

# measured [TITLE_COMMAND...]: whether the title that TITLE_COMMAND prints (the caption,
# unless named) shows a measured frame rate.
measured() { [[ $("${@:-caption}") != *" 0.00 fps" ]]; }

key() { xdotool windowfocus --sync "$window" key "$@"; }

# expect_exit STATUS SECONDS: the demo must end within SECONDS with STATUS.
expect_exit() {
    ended_with "$demo_pid" "$1" "$2"
    demo_pid=
}
demo_gone() { gone "$demo_pid"; }
