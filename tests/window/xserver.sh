#!/usr/bin/env bash
# The window tests' private X server: a 24-bit Xvfb with GLX, rendered by Mesa's
# llvmpipe, on the first free display. It never resets: a server that resets when its
# last client leaves drops the connections that arrive meanwhile, and SDL opens the
# display, closes it and opens it again at once.
#   xserver.sh start DIR [--without-glx]   starts it (or one without GLX, for the
#                                          failure tests); DIR/display holds its number
#   xserver.sh stop DIR                    stops it
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
action=$1 dir=$2
glx=+
[ "${3:-}" != --without-glx ] || glx=-

case $action in
start)
    rm -rf "$dir" && mkdir -p "$dir"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "${glx}extension" GLX \
        3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/pid"
    wait_until 20 test -s "$dir/display" || { echo "Xvfb did not start:"; cat "$dir/xvfb.log"; "$0" stop "$dir"; exit 1; }
    display=":$(tr -d '\n' <"$dir/display")"
    extensions=$(DISPLAY=$display xdpyinfo -queryExtensions)
    has_glx=+
    [[ $extensions == *GLX* ]] || has_glx=-
    [ "$has_glx" = "$glx" ] || { echo "Xvfb on $display: GLX is not as asked"; "$0" stop "$dir"; exit 1; }
    echo "private X server on $display"
    ;;
stop)
    [ -f "$dir/pid" ] && kill "$(cat "$dir/pid")" 2>/dev/null || true
    ;;
*)
    echo "usage: xserver.sh start|stop DIR" >&2
    exit 2
    ;;
esac
