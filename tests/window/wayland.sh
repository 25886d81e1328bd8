# shellcheck shell=bash
# shellcheck disable=SC2154 # with_sigint and the demo's state come from lib.sh, sourced first
# Shared by the Wayland window tests, after lib.sh: a private headless compositor, the
# demo on it alone (no X display named), what it told the compositor, and what the
# compositor shows. The demo's Wayland requests come from WAYLAND_DEBUG on its stderr.

# wayland_here [TOOL...]: a prerequisite: a Wayland window test can run here: an SDL
# that speaks Wayland, and every TOOL the test starts or drives the compositor with.
wayland_here() {
    local release
    release=$(. /etc/os-release && echo "${ID:-}-${VERSION_ID:-}")
    if [ "$release" = debian-12 ]; then
        unmet "Debian 12's SDL 1.2 compatibility layer over SDL 2.26 crashes under a Wayland compositor; there the demo runs through Xwayland (SDL_VIDEODRIVER=x11)"
        return
    fi
    sdl_speaks_wayland && installed "$@"
}

# The compositor's sockets in a runtime folder of the test's own.
XDG_RUNTIME_DIR=$WORK/runtime
export XDG_RUNTIME_DIR
mkdir -m 700 "$XDG_RUNTIME_DIR"
SOCKET=ombrivel-test
compositor_pid='' bus_pid=''
stop_compositor() {
    stop_group "$compositor_pid" TERM
    stop_group "$bus_pid" TERM
    compositor_pid='' bus_pid=''
}
on_exit stop_compositor

# bus_tools: a prerequisite: the tools of a session bus are installed.
bus_tools() { installed dbus-daemon dbus-send || unmet "the compositor needs a session bus: $unmet_reason"; }

# start_session_bus: a session bus of the test's own, for a compositor that needs one and
# for what the test asks of it; the test is skipped where there is none to be had.
start_session_bus() {
    require bus_tools
    detach dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" </dev/null >/dev/null 2>&1
    bus_pid=$!
    wait_until 10 test -s "$WORK/bus" || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# start_compositor COMMAND...: starts the compositor, in a process group of its own, its
# output in WORK/compositor.log, and waits until its socket SOCKET is there.
start_compositor() {
    detach "$@" </dev/null >"$WORK/compositor.log" 2>&1
    compositor_pid=$!
    { wait_until 60 listening_or_gone && listening; } || fail "the compositor did not start: $(tail -n 5 "$WORK/compositor.log")"
}
listening() { [ -S "$XDG_RUNTIME_DIR/$SOCKET" ]; }
listening_or_gone() { listening || gone "$compositor_pid"; }

# requests PATTERN: the demo's requests so far whose text matches PATTERN (grep -E).
requests() { grep -E -- "-> .*$1" "$WORK/stderr" || true; }

# events PATTERN: the compositor's events to the demo so far whose text matches PATTERN.
events() { grep -E -- "\} $1" "$WORK/stderr" || true; }

# said_only_libdecor: the demo wrote nothing on stderr but the protocol log and, where
# libdecor has no plugin, libdecor's two lines.
said_only_libdecor() {
    local said
    said=$(without_libdecor "$WORK/stderr" | grep -Ev '^\[ *[0-9]+\.[0-9]+\] ' || true)
    [ -z "$said" ] || fail "the demo wrote on stderr: $said"
}

# wayland_title: the last title the demo gave its window.
wayland_title() { requests 'xdg_toplevel#[0-9]+\.set_title\(' | tail -n 1 | sed -n 's/.*set_title("\(.*\)")$/\1/p'; }

# spawn_wayland_demo [VARIABLE=VALUE...]: starts the demo on the compositor alone, with the
# variables given, as the demo under test; its stderr in WORK/stderr.
spawn_wayland_demo() {
    start_alone "$WORK/stderr" WAYLAND_DISPLAY="$SOCKET" "$@"
    demo_pid=$!
}

# start_wayland_demo [VARIABLE=VALUE...]: spawns the demo with its Wayland requests logged,
# and waits until the window is up: its title is the caption.
# shellcheck disable=SC2120 # most tests add no variable
start_wayland_demo() {
    spawn_wayland_demo WAYLAND_DEBUG=client "$@"
    wait_until 60 titled_or_gone || fail "the window's title never became the caption: '$(wayland_title)'"
    ! demo_gone || fail "the demo ended before its window was up"
}
titled_or_gone() { [[ $(wayland_title) =~ $CAPTION_RE ]] || demo_gone; }

# window_checks: the app id, and a title that shows a measured rate: frames are shown.
window_checks() {
    [ -n "$(requests 'xdg_toplevel#[0-9]+\.set_app_id\("ombrivel4k"\)')" ] ||
        fail "the app id is not ombrivel4k: $(requests 'set_app_id')"
    wait_until 30 measured wayland_title || fail "the title never showed a measured rate: '$(wayland_title)'"
    echo "app id ombrivel4k, title '$(wayland_title)'"
}

# shaded_picture PNG: the picture shows a shaded tube: a hundred tones and more (a flat
# picture has a handful), spread over dark and light.
shaded_picture() {
    local colours spread
    colours=$(convert "$1" -format '%k' info:)
    spread=$(convert "$1" -colorspace gray -format '%[fx:standard_deviation]' info:)
    { [ "$colours" -gt 100 ] && num "$spread > 0.02"; } ||
        fail "the compositor shows $colours colours, spread $spread: no shaded tube"
    echo "the compositor's output shows $colours colours, grey spread $spread: a shaded tube"
}

# stop_by SIGNAL: the demo ends with status 0 within 2 s after SIGNAL.
stop_by() {
    kill -"$1" "$demo_pid"
    expect_exit 0 2
    echo "SIG$1: status 0"
}

# A wlroots compositor is driven from outside through its protocols: wlr-randr sets the
# output's mode, grim takes the output's picture (screencopy), wlrctl focuses and closes a
# window (foreign toplevel management), wtype types through a virtual keyboard.
# shellcheck disable=SC2034 # for the tests that source this
WLR_TOOLS=(wlr-randr grim wtype wlrctl)

# on_compositor COMMAND...: runs a client of the test's own on the compositor.
on_compositor() { env -u DISPLAY WAYLAND_DISPLAY="$SOCKET" "$@"; }

# wlr_output_mode WIDTHxHEIGHT: gives the compositor's first output that mode.
wlr_output_mode() {
    local output
    output=$(on_compositor wlr-randr | awk 'NR == 1 { print $1 }')
    on_compositor wlr-randr --output "$output" --custom-mode "$1" ||
        fail "wlr-randr could not give $output the mode $1"
}

# wlr_picture PNG: the compositor's output, as grim takes it.
wlr_picture() { on_compositor grim "$1" || fail "grim could not take the output's picture"; }

# wlr_key KEY: focuses the demo's window, then presses and releases KEY on a virtual
# keyboard of its own.
wlr_key() {
    on_compositor wlrctl toplevel focus app_id:ombrivel4k || fail "wlrctl could not focus the window"
    on_compositor wtype -k "$1" || fail "wtype could not send $1"
}

# wlr_close: asks the compositor to close the demo's window, as its close button does.
wlr_close() {
    on_compositor wlrctl toplevel close app_id:ombrivel4k || fail "wlrctl could not close the window"
}

# seat_keyboard_first: makes the compositor's seat offer a keyboard before the demo starts,
# by a throwaway key (Shift, which no window is there to take) on a virtual keyboard. A
# headless seat has none until the first virtual keyboard appears; the demo then binds its
# keyboard while that keyboard's first key is on its way, and SDL 2.32 over libxkbcommon
# 1.7 either misses the key or crashes on it (see the README's Known problems).
seat_keyboard_first() { on_compositor wtype -k Shift_L || fail "wtype could not send Shift"; }

# keyboard_from_start: the seat offered the demo a keyboard in its first word on the
# seat's abilities (bit 2 of wl_seat.capabilities).
keyboard_from_start() {
    local first
    first=$(events 'wl_seat#[0-9]+\.capabilities\(' | head -n 1 | sed -n 's/.*capabilities(\([0-9]*\))$/\1/p')
    { [ -n "$first" ] && (((first & 2) != 0)); } ||
        fail "the seat offered the demo no keyboard when it started (capabilities '${first}')"
}
