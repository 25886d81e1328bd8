#!/usr/bin/env bash
# The demo as a native Wayland window under GNOME's compositor (headless, one virtual
# monitor), with no X display: app id, title and a measured rate, status 0 on SIGTERM and
# SIGINT. mutter offers no server-side frame: the window's title bar is libdecor's, where
# a libdecor plugin is installed.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/wayland.sh
source "$(dirname "$0")/wayland.sh"
require wayland_here mutter
start_session_bus
start_compositor env -u DISPLAY mutter --headless --wayland --no-x11 --virtual-monitor 1280x1024 \
    --wayland-display "$SOCKET"
for signal in TERM INT; do
    start_wayland_demo
    window_checks
    stop_by "$signal"
done
[ -z "$(requests 'get_toplevel_decoration')" ] || fail "the demo asked mutter for a frame"
