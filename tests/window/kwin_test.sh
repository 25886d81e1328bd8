#!/usr/bin/env bash
# The demo as a native Wayland window under KDE's compositor (virtual output), with no X
# display: app id, title and a measured rate, the frame KWin gives it (its own where its
# decoration plugin is installed, none where it is not), status 0 on the compositor's
# close request and on SIGTERM. Without the plugin, SDL told to wait for KWin's frame (the
# way SDL works unless the demo says otherwise) never brings the window up: there the
# demo's deadline ends the wait with the line naming the display, and SIGTERM ends it at once.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/window/wayland.sh
source "$(dirname "$0")/wayland.sh"
wayland_or_skip kwin_wayland
start_session_bus
start_compositor env -u DISPLAY kwin_wayland --virtual --no-lockscreen --no-global-shortcuts \
    --socket "$SOCKET" --width 1280 --height 1024

# close_window: asks KWin, through a script of its own, to close the demo's window.
close_window() {
    local script=$WORK/close.js id
    echo 'for (const w of workspace.windowList()) { if (w.resourceClass == "ombrivel4k") { w.closeWindow(); } }' >"$script"
    id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript string:"$script" string:"close$RANDOM" |
        awk '/int32/ { print $2 }')
    [ -n "$id" ] || fail "KWin did not load the close script"
    dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" \
        org.kde.kwin.Script.run >/dev/null
}

# The frame KWin answers with: mode 2 (server-side) where its plugin can draw one.
if [ "$(dpkg-query -W -f '${db:Status-Status}' kwin-style-breeze 2>/dev/null)" = installed ]; then
    plugin=1 mode=2 frame="KWin's own frame"
else
    plugin=0 mode=1 frame="no frame: KWin has no decoration plugin"
fi
framed() { [ -n "$(grep -E "zxdg_toplevel_decoration_v1#[0-9]+\.configure\($mode\)" "$WORK/stderr")" ]; }

start_wayland_demo
window_checks
framed || fail "KWin did not answer with decoration mode $mode: $(grep -E 'decoration' "$WORK/stderr" | tail -n 3)"
echo "the window has $frame"
close_window
expect_exit 0 2
echo "KWin's close request: status 0"

start_wayland_demo
window_checks
stop_by TERM

[ "$plugin" = 0 ] || exit 0
# SDL's own way, kept where the user asks for it.
way=SDL_VIDEO_WAYLAND_PREFER_LIBDECOR=0
setsid env -u DISPLAY -u SDL_VIDEODRIVER WAYLAND_DISPLAY="$SOCKET" "$way" "${with_sigint[@]}" \
    "$OMBRIVEL_BIN" 2>"$WORK/stderr" &
demo_pid=$!
sleep 2
demo_gone && fail "with $way the demo ended: $(cat "$WORK/stderr")"
kill -TERM "$demo_pid"
expect_exit 143 2
echo "with $way: SIGTERM ended the wait for the window"
started=$(now)
setsid env -u DISPLAY -u SDL_VIDEODRIVER WAYLAND_DISPLAY="$SOCKET" "$way" "$OMBRIVEL_BIN" \
    2>"$WORK/stderr" &
demo_pid=$!
expect_exit 1 30
took=$(since "$started")
num "$took > 19.5" || fail "with $way the demo gave up after $took s"
# SDL's decoration library may say first that it found no plugin; the demo says one line.
said=$(grep '^ombrivel4k' "$WORK/stderr" || true)
[ "$(grep -c '^ombrivel4k' "$WORK/stderr")" -eq 1 ] || fail "with $way the demo said: $(cat "$WORK/stderr")"
[ "$said" = "ombrivel4k: the window did not open within 20 s on the Wayland display \"$SOCKET\" that WAYLAND_DISPLAY names" ] ||
    fail "with $way the demo said '$said'"
echo "with $way: $said (after $took s)"
