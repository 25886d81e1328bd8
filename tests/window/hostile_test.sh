#!/usr/bin/env bash
# More of what a hostile environment can start the demo with (inherited_test.sh holds the
# signals, streams and stops): names with C1 controls, raw bytes or broken characters, a
# GL library named with escapes, Wayland names that no socket can have, no /dev to fill
# the closed standard streams from, and SIGTERM or SIGINT while the display has stopped
# answering. Each case is judged by its status, its time and what reaches the
# pseudo-terminal it runs on: the demo's one line at most, of printable ASCII only.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"

makes_terminals || echo "$unmet_reason: what the demo writes goes to a file instead"

# printable_only FILE: whether FILE holds printable ASCII and line ends only (a
# terminal's carriage returns among them): no escape, no C1 control, no byte of 0x80 or
# above.
printable_only() { ! tr -d '\r\n' <"$1" | LC_ALL=C grep -q '[^ -~]'; }

# refused CASE SHOWN VARIABLE=VALUE...: the demo, started on a terminal of its own with
# the variables given and no other display, driver or runtime folder named, ends with
# status 1 within 2 s (stretched by the time scale), and the terminal receives the
# demo's one line, of printable ASCII, which holds SHOWN.
refused() {
    local name=$1 shown=$2 started took status=0 tty=$WORK/$1.tty said
    shift 2
    started=$(now)
    on_terminal timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
        "$@" "$OMBRIVEL_BIN" </dev/null >"$tty" || status=$?
    took=$(since "$started")
    said=$(tr -d '\r' <"$tty")
    [ "$status" = 1 ] || fail "$name: status $status, expected 1; the terminal received $(od -c "$tty" | head -5)"
    printable_only "$tty" || fail "$name: bytes outside printable ASCII reached the terminal: $(od -c "$tty" | head -8)"
    [ "$(wc -l <<<"$said")" -eq 1 ] && [[ $said == "ombrivel4k: "* ]] ||
        fail "$name: the terminal received more than the demo's one line: $said"
    [[ $said == *"$shown"* ]] || fail "$name: the line does not show '$shown': $said"
    num "$took < 2 * $TIME_SCALE" || fail "$name: took $took s"
    echo "$name: status 1 after $took s: $said"
}

# Names that the lines show: each byte outside printable ASCII as '?', cut after 200
# bytes, in the display's name and in the reason that SDL or its GL library gives.
questions() { printf '?%.0s' $(seq "$1"); }
refused display.c1 '"??2J??0;t?" that DISPLAY names: ' DISPLAY=$'\xc2\x9b2J\xc2\x9d0;t\a'
refused display.raw '"?2J?0;t?" that DISPLAY names: ' DISPLAY=$'\x9b2J\x9d0;t\x90'
refused display.cut "\"x$(questions 199)\" that DISPLAY names: " DISPLAY="x$(printf '\x80%.0s' {1..300})"
refused driver.c1 '"?[2Jnosuch??" that SDL_VIDEODRIVER names: ' SDL_VIDEODRIVER=$'\e[2Jnosuch\xc2\x9b'
# SDL 1.2 itself loads the GL library that SDL_VIDEO_GL_DRIVER names, the compatibility
# layer the one of SDL_OPENGL_LIBRARY; either names it in its reason.
library=$'/nonexistent/\e]0;pwned\a\xc2\x9b.so'
refused gl_library 'OpenGL window: Failed loading /nonexistent/?]0;pwned???.so' \
    DISPLAY="$DISPLAY" SDL_VIDEO_GL_DRIVER="$library" SDL_OPENGL_LIBRARY="$library"

# Wayland names from which the Wayland library can make no socket's path, where the demo
# chooses Wayland: the demo says so itself before SDL starts, on either SDL 1.2, and the
# library never says a line of its own. A name that can be a socket's path, unprintable
# bytes and all, is left to SDL, which finds no socket there.
escapes=$(printf '\e[2J\e]0;pwned\a%.0s' {1..12})
no_path="no socket path of it and XDG_RUNTIME_DIR"
refused wayland.long "that WAYLAND_DISPLAY names: $no_path" XDG_RUNTIME_DIR=/tmp WAYLAND_DISPLAY="$escapes"
refused wayland.long_folder "\"wayland-0\" that WAYLAND_DISPLAY names: $no_path" \
    XDG_RUNTIME_DIR="/tmp/$escapes" WAYLAND_DISPLAY=wayland-0
refused wayland.no_folder "\"wayland-0\" that WAYLAND_DISPLAY names: $no_path" WAYLAND_DISPLAY=wayland-0
refused wayland.relative_folder "\"wayland-0\" that WAYLAND_DISPLAY names: $no_path" \
    XDG_RUNTIME_DIR=run/user WAYLAND_DISPLAY=wayland-0
refused wayland.escape '"w?[2J" that WAYLAND_DISPLAY names: ' XDG_RUNTIME_DIR="$WORK" WAYLAND_DISPLAY=$'w\e[2J'
refused wayland.absent '"ombrivel4k-absent" that WAYLAND_DISPLAY names: ' \
    XDG_RUNTIME_DIR="$WORK" WAYLAND_DISPLAY=ombrivel4k-absent
for name in escape absent; do
    ! grep -qF "$no_path" "$WORK/wayland.$name.tty" || fail "wayland.$name: a socket's path that can be was refused"
done

# An empty /dev, as some containers have: the standard streams that the demo was started
# without are filled all the same, so that the display's connection takes none of them
# (it would receive the GL driver's lines); the window opens. An empty /dev takes a mount
# namespace of its own: root's, or one in a user namespace of its own.
private_dev=(unshare -m --propagation private)
[ "$(id -u)" -eq 0 ] || private_dev=(unshare -r -m --propagation private)
can_empty_dev() {
    local why
    why=$("${private_dev[@]}" sh -c 'mount -t tmpfs none /dev && [ ! -e /dev/null ]' 2>&1) ||
        unmet "no mount namespace with an empty /dev can be made here (${why:-${private_dev[*]} failed})"
}
if check_can "no /dev/null" can_empty_dev; then
    launch env LIBGL_DEBUG=verbose "${private_dev[@]}" \
        sh -c 'mount -t tmpfs none /dev && exec "$0" <&- >&- 2>&-' "$OMBRIVEL_BIN"
    for descriptor in 0 1 2; do
        [ "/proc/$demo_pid/fd/$descriptor" -ef "/proc/$demo_pid/root" ] ||
            fail "no /dev/null: descriptor $descriptor is $(readlink "/proc/$demo_pid/fd/$descriptor" || echo closed), not the root folder"
    done
    # The caption comes once the start-up is over: a SIGTERM before it ends the demo by the
    # signal itself.
    captioned() { [ -n "$(knot_named)" ]; }
    wait_until 10 captioned || fail "no /dev/null: the demo named no knot"
    kill -TERM "$demo_pid"
    expect_exit 0 3
    echo "no /dev/null, descriptors 0-1-2 closed: each on the root folder, the window, status 0 at SIGTERM"
fi

# A display that stops answering once the window is up (a frozen X server or compositor;
# here a stopped Xvfb of its own): SIGTERM and SIGINT end the demo all the same, with 0,
# within 2 s of the signal, saying nothing.
frozen=$WORK/x-frozen
"$lib_root/scripts/xserver.sh" start "$frozen" >/dev/null
on_exit "$lib_root/scripts/xserver.sh" stop "$frozen"
frozen_pid=$(cat "$frozen/pid")
on_exit kill -CONT "$frozen_pid" # first: a stopped server would not stop
test_display=$DISPLAY
DISPLAY=:$(tr -d '\n' <"$frozen/display")
for signal in TERM INT; do
    launch "${with_sigint[@]}" "$OMBRIVEL_BIN"
    kill -STOP "$frozen_pid"
    sleep 1
    sent=$(now)
    kill -"$signal" "$demo_pid"
    expect_exit 0 3
    took=$(since "$sent")
    kill -CONT "$frozen_pid"
    [ ! -s "$WORK/stderr" ] || fail "SIG$signal, the display stopped: the demo wrote $(od -c "$WORK/stderr" | head -5)"
    echo "SIG$signal with the display stopped: status 0 after $took s"
done
DISPLAY=$test_display
