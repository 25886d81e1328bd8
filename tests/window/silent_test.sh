#!/usr/bin/env bash
# A display that accepts the connection and never answers, X's and (where the SDL speaks
# it) Wayland's: the demo gives up at its deadline, 20 s after it began to wait, with one
# line that names the display and status 1; SIGTERM and SIGINT end the wait within 2 s, by
# the signal itself, saying nothing.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"

# silent NAME ARGUMENT: starts a silent display server (see silent_display) and waits
# until clients can connect; WORK/NAME.name then holds the display's name.
silent() {
    detach "$SILENT_DISPLAY" "$2" >"$WORK/$1.name" 2>"$WORK/$1.log"
    on_exit stop_group $!
    wait_until 5 test -s "$WORK/$1.name" || fail "the silent $1 display did not start: $(cat "$WORK/$1.log")"
}
silent x x
displays=("DISPLAY=$(cat "$WORK/x.name")")
kinds=(X)
if check_can "the silent Wayland display" sdl_speaks_wayland; then
    silent wayland "$WORK/wayland-silent"
    displays+=("WAYLAND_DISPLAY=$(cat "$WORK/wayland.name")")
    kinds+=(Wayland)
fi

# wait_on NAME VARIABLE=VALUE: starts the demo on that display alone, its stderr in
# WORK/NAME.stderr; its process id in waiting_pid.
wait_on() {
    start_alone "$WORK/$1.stderr" "$2"
    waiting_pid=$!
    on_exit stop_group "$waiting_pid"
}
# ended NAME PID STATUS SECONDS: PID must end within SECONDS with STATUS; a failure shows
# its stderr.
ended() {
    demo_stderr=$WORK/$1.stderr
    ended_with "$2" "$3" "$4" "$1: the demo"
}

# The deadline, on every display at once.
pids=()
started=$(now)
for i in "${!displays[@]}"; do
    wait_on "deadline.$i" "${displays[i]}"
    pids+=("$waiting_pid")
done
for i in "${!displays[@]}"; do
    ended "deadline.$i" "${pids[i]}" 1 30
    gave_up "${kinds[i]}" "${displays[i]}" "$started" "$WORK/deadline.$i.stderr"
done

# The signals, during the wait.
for i in "${!displays[@]}"; do
    for signal in TERM INT; do
        wait_on "$signal.$i" "${displays[i]}"
        sleep 1
        sent=$(now)
        kill -"$signal" "$waiting_pid"
        ended "$signal.$i" "$waiting_pid" "$(signalled "$signal")" 2
        [ ! -s "$WORK/$signal.$i.stderr" ] || fail "${kinds[i]}, SIG$signal: stderr says $(cat "$WORK/$signal.$i.stderr")"
        echo "${kinds[i]}: SIG$signal ended the wait after $(since "$sent") s"
    done
done
