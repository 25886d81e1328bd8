# shellcheck shell=bash
# The window tests' own layer over scripts/lib.sh: the demo under test, its window, its
# caption, keys and pixels. Each test sources it; the environment names the demo
# (OMBRIVEL_BIN), the probe (XPROBE) and the X server's folder (XSERVER_DIR).
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

DISPLAY=":$(tr -d '\n' <"$XSERVER_DIR/display")"
export DISPLAY
export GALLIUM_DRIVER=llvmpipe

# The demo is started with the calendar clock set to FIRST_SEED (2026-01-01 00:01:00
# UTC). It reads the clock a moment later, so its seed is one of the next few seconds;
# from every one of the first 40 the second knot differs from the first in p or q.
# shellcheck disable=SC2034 # for the tests that source this
FIRST_SEED=1767225660
# shellcheck disable=SC2034 # for the tests that source this
CAPTION_RE='^Ombrivel 4K P,Q-torus knot \[([1-8]),([1-8])\] - [0-9]+\.[0-9]{2} fps$'

# The waits are written for a demo that draws 30 frames a second or more. Where it draws
# fewer (on an emulated processor, say), the time_scale fixture (time_scale.sh) keeps in
# the X server's folder the factor that stretches them: the limits of wait_until and
# expect_exit, and the pauses that let frames pass.
TIME_SCALE=$(cat "$XSERVER_DIR/time_scale" 2>/dev/null || echo 1)

WORK=$(mktemp -d)
on_exit rm -rf "$WORK"
demo_pid=
window=
window_seen=

# The demo runs as the leader of its own process group, so that stopping it stops the
# wrappers (faketime, apitrace) and the demo behind them together.
stop_demo() {
    [ -n "$demo_pid" ] && kill -KILL -- "-$demo_pid" 2>/dev/null || true
    demo_pid=
}
on_exit stop_demo

# A failed check shows the demo's stderr as well.
fail_details() {
    if [ -s "$WORK/stderr" ]; then
        echo "demo's stderr:"
        cat "$WORK/stderr"
    fi
}

# settle SECONDS [MOST]: lets SECONDS of frames pass, stretched by TIME_SCALE, or by MOST
# where TIME_SCALE is larger.
settle() { sleep "$(calc "$1 * (${2:-$TIME_SCALE} < $TIME_SCALE ? ${2:-$TIME_SCALE} : $TIME_SCALE)")"; }

window_or_exit() { find_window || demo_gone; }
find_window() { window=$(xdotool search --onlyvisible --name '^Ombrivel 4K' 2>/dev/null | head -1) && [ -n "$window" ]; }

# launch COMMAND...: starts COMMAND as the demo under test, in a process group of its
# own, and waits for the demo's window (there is never more than one).
launch() {
    ! find_window || fail "a demo window is already open"
    setsid "$@" 2>"$WORK/stderr" &
    demo_pid=$!
    wait_until 60 window_or_exit || fail "no demo window appeared"
    find_window || fail "the demo ended before its window appeared"
    window_seen=$(now)
}

# start_demo [COMMAND...]: launches the demo (under COMMAND, if given) with the clock set.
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

# measured: whether the caption shows a measured frame rate.
measured() { [[ $(caption) != *" 0.00 fps" ]]; }

# knot_named: the [p,q] that the caption names.
knot_named() { caption | sed -n 's/.*\(\[[1-8],[1-8]\]\).*/\1/p'; }

# pixel VALUE: one figure of what the window shows (see xprobe).
pixel() { "$XPROBE" pixels "$window" | sed -n "s/^$1 //p"; }

# knot_in_view: whether the knot covers a visible share of the window.
knot_in_view() { num "1 - $(pixel corner_share) > 0.05"; }

key() { xdotool windowfocus --sync "$window" key "$@"; }

# expect_exit STATUS SECONDS: the demo must end within SECONDS with STATUS.
expect_exit() {
    local status=0
    wait_until "$2" demo_gone || fail "the demo did not quit within $(calc "$2 * $TIME_SCALE") s"
    wait "$demo_pid" || status=$?
    demo_pid=
    [ "$status" -eq "$1" ] || fail "the demo exited with $status, expected $1"
}
demo_gone() { ! kill -0 "$demo_pid" 2>/dev/null; }

# demo_multiarch: the multiarch name of the processor the demo under test is built for,
# from its ELF header's machine field.
demo_multiarch() {
    case $(elf_machine "$OMBRIVEL_BIN") in
    62) echo x86_64-linux-gnu ;;
    183) echo aarch64-linux-gnu ;;
    *) echo unknown ;;
    esac
}

# sdl_speaks_wayland: whether the SDL 1.2 the demo loads (from LD_LIBRARY_PATH, else the
# system's) is the compatibility layer, which reaches Wayland through a later SDL it
# loads by name; SDL 1.2 itself speaks X only.
sdl_speaks_wayland() {
    local dir lib='' path=${LD_LIBRARY_PATH:-}
    for dir in ${path//:/ }; do
        [ -e "$dir/libSDL-1.2.so.0" ] && { lib=$dir/libSDL-1.2.so.0; break; }
    done
    # The system's library folder for the demo's processor: the loader's cache lists the
    # libraries of this machine's own processor only, and a cross-built demo has another.
    [ -n "$lib" ] || [ ! -e "/usr/lib/$(demo_multiarch)/libSDL-1.2.so.0" ] ||
        lib=/usr/lib/$(demo_multiarch)/libSDL-1.2.so.0
    [ -n "$lib" ] || lib=$(/sbin/ldconfig -p | awk '$1 == "libSDL-1.2.so.0" { print $NF; exit }')
    [ -n "$lib" ] || fail "no libSDL-1.2.so.0 to be found"
    grep -qa 'libSDL2-2\.0\.so' "$lib"
}

# A user's shell starts the demo with SIGINT handled; a script's background job would
# have it ignored (which the demo respects), so the signal tests start it this way.
# shellcheck disable=SC2034 # for the tests that source this
with_sigint=(env --default-signal=INT)
