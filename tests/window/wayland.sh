# shellcheck shell=bash
# shellcheck disable=SC2154 # with_sigint and the demo's state come from lib.sh, sourced first
# Shared by the Wayland window tests, after lib.sh: a private headless compositor, the
# demo on it alone (no X display named), what it told the compositor, and what the
# compositor shows. The demo's Wayland requests come from WAYLAND_DEBUG on its stderr.

# wayland_or_skip COMPOSITOR [TOOL...]: exits with 77, saying why, where the test cannot
# run here: no Wayland in this SDL, or the compositor or a tool the test drives it with missing.
wayland_or_skip() {
    local release
    release=$(. /etc/os-release && echo "${ID:-}-${VERSION_ID:-}")
    if [ "$release" = debian-12 ]; then
        skip "Debian 12's SDL 1.2 compatibility layer over SDL 2.26 crashes under a Wayland compositor; there the demo runs through Xwayland (SDL_VIDEODRIVER=x11)"
    fi
    if ! sdl_speaks_wayland; then
        skip "this SDL 1.2 speaks X only"
    fi
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

# The compositor's sockets in a runtime folder of the test's own.
XDG_RUNTIME_DIR=$WORK/runtime
export XDG_RUNTIME_DIR
mkdir -m 700 "$XDG_RUNTIME_DIR"
SOCKET=ombrivel-test
compositor_pid='' bus_pid=''
stop_compositor() {
    [ -z "$compositor_pid" ] || kill -TERM -- "-$compositor_pid" 2>/dev/null || true
    [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
    compositor_pid='' bus_pid=''
}
on_exit stop_compositor

# start_session_bus: a session bus of the test's own, for a compositor that needs one and
# for what the test asks of it; exits with 77 where there is none to be had.
start_session_bus() {
    command -v dbus-daemon >/dev/null && command -v dbus-send >/dev/null ||
        skip "the compositor needs a session bus: dbus-daemon and dbus-send are not installed"
    setsid dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" </dev/null >/dev/null 2>&1 &
    bus_pid=$!
    bus_named() { [ -s "$WORK/bus" ]; }
    wait_until 10 bus_named || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# start_compositor COMMAND...: starts the compositor, in a process group of its own, its
# output in WORK/compositor.log, and waits until its socket SOCKET is there.
start_compositor() {
    setsid "$@" </dev/null >"$WORK/compositor.log" 2>&1 &
    compositor_pid=$!
    listening() { [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] || ! kill -0 "$compositor_pid" 2>/dev/null; }
    wait_until 60 listening && [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] ||
        fail "the compositor did not start: $(tail -n 5 "$WORK/compositor.log")"
}

# requests PATTERN: the demo's requests so far whose text matches PATTERN (grep -E).
requests() { grep -E -- "-> .*$1" "$WORK/stderr" || true; }

# events PATTERN: the compositor's events to the demo so far whose text matches PATTERN.
events() { grep -E -- "\} $1" "$WORK/stderr" || true; }

# said_only_libdecor: the demo wrote nothing on stderr but the protocol log and, where
# libdecor has no plugin, libdecor's two lines.
said_only_libdecor() {
    local said
    said=$(grep -Ev '^\[ *[0-9]+\.[0-9]+\] ' "$WORK/stderr" |
        grep -Fvx -e "Couldn't open plugin directory: No such file or directory" \
            -e 'No plugins found, falling back on no decorations' || true)
    [ -z "$said" ] || fail "the demo wrote on stderr: $said"
}

# wayland_title: the last title the demo gave its window.
wayland_title() { requests 'xdg_toplevel#[0-9]+\.set_title\(' | tail -n 1 | sed -n 's/.*set_title("\(.*\)")$/\1/p'; }

# start_wayland_demo [VARIABLE=VALUE...]: starts the demo on the compositor alone, with the
# variables given, and waits until the window is up: its title is the caption.
start_wayland_demo() {
    setsid env -u DISPLAY -u SDL_VIDEODRIVER WAYLAND_DISPLAY="$SOCKET" WAYLAND_DEBUG=client \
        "$@" "${with_sigint[@]}" "$OMBRIVEL_BIN" 2>"$WORK/stderr" &
    demo_pid=$!
    titled() { [[ $(wayland_title) =~ $CAPTION_RE ]] || demo_gone; }
    wait_until 60 titled || fail "the window's title never became the caption: '$(wayland_title)'"
    ! demo_gone || fail "the demo ended before its window was up"
}

# window_checks: the app id, and a title that shows a measured rate: frames are shown.
window_checks() {
    [ -n "$(requests 'xdg_toplevel#[0-9]+\.set_app_id\("ombrivel4k"\)')" ] ||
        fail "the app id is not ombrivel4k: $(requests 'set_app_id')"
    measured() { [[ $(wayland_title) != *" 0.00 fps" ]]; }
    wait_until 30 measured || fail "the title never showed a measured rate: '$(wayland_title)'"
    echo "app id ombrivel4k, title '$(wayland_title)'"
}

# shaded_picture PNG: the picture shows a shaded tube: a hundred tones and more (a flat
# picture has a handful), spread over dark and light.
shaded_picture() {
    local colours spread
    colours=$(convert "$1" -format '%k' info:)
    spread=$(convert "$1" -colorspace gray -format '%[fx:standard_deviation]' info:)
    [ "$colours" -gt 100 ] && num "$spread > 0.02" ||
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
    [ -n "$first" ] && (((first & 2) != 0)) ||
        fail "the seat offered the demo no keyboard when it started (capabilities '${first}')"
}
