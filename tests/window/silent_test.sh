#!/usr/bin/env bash
# A display that accepts the connection and never answers, X's and (where the SDL speaks
# it) Wayland's: the demo gives up at its deadline, 20 s after it began to wait, with one
# line that names the display and status 1; SIGTERM and SIGINT end the wait within 2 s, by
# the signal itself, saying nothing.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"

servers=()
waiting=()
stop_all() {
    local pid
    for pid in "${waiting[@]}"; do
        kill -KILL -- "-$pid" 2>/dev/null || true
    done
    for pid in "${servers[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
on_exit stop_all

# silent NAME ARGUMENT: starts a silent display server (see silent_display) and waits
# until clients can connect; WORK/NAME.name then holds the display's name.
silent() {
    "$SILENT_DISPLAY" "$2" >"$WORK/$1.name" 2>"$WORK/$1.log" &
    servers+=($!)
    named() { [ -s "$WORK/$1.name" ]; }
    wait_until 5 named "$1" || fail "the silent $1 display did not start: $(cat "$WORK/$1.log")"
}
silent x x
displays=("DISPLAY=$(cat "$WORK/x.name")")
kinds=(X)
if sdl_speaks_wayland; then
    silent wayland "$WORK/wayland-silent"
    displays+=("WAYLAND_DISPLAY=$(cat "$WORK/wayland.name")")
    kinds+=(Wayland)
else
    echo "SKIPPED: the silent Wayland display: this SDL 1.2 speaks X only"
fi

# wait_on NAME VARIABLE=VALUE: starts the demo on that display alone, in a process group
# of its own, its stderr in WORK/NAME.stderr; its process id in waiting_pid.
wait_on() {
    setsid env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$2" "${with_sigint[@]}" \
        "$OMBRIVEL_BIN" 2>"$WORK/$1.stderr" &
    waiting_pid=$!
    waiting+=("$waiting_pid")
}
gone() { ! kill -0 "$1" 2>/dev/null; }
# ended NAME PID STATUS SECONDS: PID must end within SECONDS with STATUS.
ended() {
    local status=0
    wait_until "$4" gone "$2" || fail "$1: the demo still waits after $4 s"
    wait "$2" || status=$?
    [ "$status" -eq "$3" ] || fail "$1: status $status, expected $3; stderr: $(cat "$WORK/$1.stderr")"
}

# The deadline, on every display at once.
pids=()
started=$(now)
for i in "${!displays[@]}"; do
    wait_on "deadline.$i" "${displays[i]}"
    pids+=("$waiting_pid")
done
for i in "${!displays[@]}"; do
    ended "${kinds[i]}" "${pids[i]}" 1 30
    took=$(since "$started")
    num "$took > 19.5 && $took < 24" || fail "${kinds[i]}: gave up after $took s"
    stderr=$WORK/deadline.$i.stderr
    [ "$(wc -l <"$stderr")" -eq 1 ] || fail "${kinds[i]}: stderr is not one line: $(cat "$stderr")"
    variable=${displays[i]%%=*} name=${displays[i]#*=} said=$(cat "$stderr")
    [ "$said" = "ombrivel4k: the window did not open within 20 s on the ${kinds[i]} display \"$name\" that $variable names" ] ||
        fail "${kinds[i]}: stderr says '$said'"
    echo "$said (after $took s)"
done

# The signals, during the wait.
for i in "${!displays[@]}"; do
    for signal in TERM INT; do
        wait_on "$signal.$i" "${displays[i]}"
        sleep 1
        sent=$(now)
        kill -"$signal" "$waiting_pid"
        ended "${kinds[i]}, SIG$signal" "$waiting_pid" $((128 + $(kill -l "$signal"))) 2
        [ ! -s "$WORK/$signal.$i.stderr" ] || fail "${kinds[i]}, SIG$signal: stderr says $(cat "$WORK/$signal.$i.stderr")"
        echo "${kinds[i]}: SIG$signal ended the wait after $(since "$sent") s"
    done
done
