#!/usr/bin/env bash
# The demo as a native Wayland window under labwc (a wlroots compositor: headless output,
# software renderer), with no X display, as the first window of a session of its own: its
# app id and title, a shaded knot in grim's picture of the output, the whole window on an
# output made large enough for it and labwc's title bar, and status 0, with nothing on
# stderr but libdecor's lines, on each way out: Esc through a virtual keyboard, labwc's
# close, SIGTERM.
#
# A headless seat has no keyboard until the first virtual keyboard appears. A window that
# is up by then binds its keyboard while that keyboard's first key is on its way: SDL 2.32
# then misses the key, or, where the key is still down, crashes looking it up through
# libxkbcommon 1.7 (SIGSEGV). The test therefore gives the seat its keyboard, by a
# throwaway key, before the demo starts, and checks that the demo had it from its start;
# the Esc that follows is then the first key the demo's window is sent.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/wayland.sh
source "$(dirname "$0")/wayland.sh"
wayland_or_skip labwc "${WLR_TOOLS[@]}" convert
# labwc names its socket itself: the first free name in the runtime folder, which is the
# test's own.
SOCKET=wayland-0
# A configuration folder of the test's own, empty: labwc's defaults, whatever the user's.
mkdir "$WORK/labwc"
start_compositor env -u DISPLAY WLR_BACKENDS=headless WLR_RENDERER=pixman labwc -C "$WORK/labwc"
# 1024x768 and the title bar above it: the default 1280x720 would cut the window.
size=1280x1024
wlr_output_mode "$size"
seat_keyboard_first

start_wayland_demo
keyboard_from_start
window_checks
wlr_picture "$WORK/output.png"
shaded_picture "$WORK/output.png"
[ "$(convert "$WORK/output.png" -format '%wx%h' info:)" = "$size" ] ||
    fail "the output's picture is not $size: $(convert "$WORK/output.png" -format '%wx%h' info:)"
# labwc's background is black: a window cut at the output's edge would reach its last row.
bottom=$(convert "$WORK/output.png" -gravity south -crop 0x1+0+0 +repage -format '%[fx:maxima]' info:)
num "$bottom == 0" || fail "the window reaches the output's bottom row: it does not fit"
echo "the whole window is on the $size output"
wlr_key Escape
expect_exit 0 2
said_only_libdecor
echo "Esc through the virtual keyboard, the session's first window: status 0"

start_wayland_demo
window_checks
wlr_close
expect_exit 0 2
said_only_libdecor
echo "labwc's close: status 0"

start_wayland_demo
window_checks
stop_by TERM
said_only_libdecor
