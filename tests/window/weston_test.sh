#!/usr/bin/env bash
# The demo as a native Wayland window under headless weston, with no X display: its app id
# and title, a shaded knot in weston's own screenshot, status 0 on SIGTERM and SIGINT.
# Headless weston takes no input from outside, so Esc and a close request are not sent.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/wayland.sh
source "$(dirname "$0")/wayland.sh"
require wayland_here weston
# --debug lets a client take a screenshot; the kiosk shell needs no panel client.
start_compositor env -u DISPLAY weston --backend=headless --renderer=pixman --shell=kiosk \
    --width=1280 --height=1024 --socket="$SOCKET" --debug
for signal in TERM INT; do
    start_wayland_demo
    window_checks
    if [ "$signal" = TERM ]; then
        (cd "$WORK" && WAYLAND_DISPLAY=$SOCKET weston-screenshooter) >/dev/null ||
            fail "weston-screenshooter failed"
        shaded_picture "$(ls "$WORK"/wayland-screenshot-*.png)"
    fi
    stop_by "$signal"
done
