#!/usr/bin/env bash
# The private X server of the window tests and of the scripts that show the demo: a
# 24-bit Xvfb with GLX, rendered by Mesa's llvmpipe, on the first free display. It never resets: a server that resets when its
# last client leaves drops the connections that arrive meanwhile, and SDL opens the
# display, closes it and opens it again at once. Its display is its own: a client on :N
# tries the abstract socket @/tmp/.X11-unix/XN first, which a chroot shares with the whole
# machine (the network namespace holds it), so where that socket is another server's,
# the clients would reach that one; the server is then stopped and the start fails.
#   xserver.sh start DIR [--without-glx]   starts it (or one without GLX, for the
#                                          failure tests); DIR/display holds its number
#   xserver.sh stop DIR                    stops it
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
action=$1 dir=$2
glx=+
[ "${3:-}" != --without-glx ] || glx=-

# holds_display PID N: whether the abstract socket that the clients of :N try first is
# PID's listening socket, or there is none (the clients then use the socket file in this
# system's /tmp).
holds_display() {
    local inode
    while read -r inode; do
        find "/proc/$1/fd" -lname "socket:\[$inode\]" 2>/dev/null | grep -q . || return 1
    done < <(awk -v name="@/tmp/.X11-unix/X$2" '$NF == name && $4 == "00010000" { print $7 }' /proc/net/unix)
}

case $action in
start)
    rm -rf "$dir" && mkdir -p "$dir"
    detach Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "${glx}extension" GLX \
        3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1
    echo $! >"$dir/pid"
    wait_until 20 test -s "$dir/display" || { echo "Xvfb did not start:"; cat "$dir/xvfb.log"; "$0" stop "$dir"; exit 1; }
    number=$(tr -d '\n' <"$dir/display")
    display=:$number
    holds_display "$(cat "$dir/pid")" "$number" ||
        { echo "Xvfb on $display: its clients would reach another X server, which holds that display's abstract socket"; "$0" stop "$dir"; exit 1; }
    extensions=$(DISPLAY=$display xdpyinfo -queryExtensions)
    has_glx=+
    [[ $extensions == *GLX* ]] || has_glx=-
    [ "$has_glx" = "$glx" ] || { echo "Xvfb on $display: GLX is not as asked"; "$0" stop "$dir"; exit 1; }
    echo "private X server on $display"
    ;;
stop)
    [ ! -f "$dir/pid" ] || stop_group "$(cat "$dir/pid")" TERM
    ;;
*)
    echo "usage: xserver.sh start|stop DIR" >&2
    exit 2
    ;;
esac
