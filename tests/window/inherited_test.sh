#!/usr/bin/env bash
# Nothing the demo inherits can hang it: a table of hostile states it may be started in
# (signals blocked or ignored, a crash signal at any moment, a full stderr, closed standard
# streams, names with control bytes, a stop and a resume), each with the status the demo
# must end with and the time it must end within. The waiting cases run on a display that
# accepts the connection and never answers, all at once; the others on the test's X server,
# one window at a time. Every wait is bounded here, far below the test's own timeout.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"

# No core files from the crash signals; the status still says the signal dumped nothing
# else. A sanitizer build's own crash handlers are not the demo's: they are left out.
ulimit -c 0
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0


detach "$SILENT_DISPLAY" x >"$WORK/silent.name" 2>"$WORK/silent.log"
on_exit stop_group $!
wait_until 5 test -s "$WORK/silent.name" || fail "the silent X display did not start: $(cat "$WORK/silent.log")"
silent=$(cat "$WORK/silent.name")

# A pipe that is full and that nobody reads, for stderr: a FIFO held open for reading and
# writing by this script alone, filled until a write would block.
mkfifo "$WORK/full"
exec {full}<>"$WORK/full"
timeout 1 cat /dev/zero >&"$full" || true

# A user's shell starts the demo with SIGINT and SIGQUIT at their defaults; a script's
# background job would have them ignored (which the demo respects).
defaults=("--default-signal=INT,QUIT")

# start CASE COMMAND...: starts the demo under COMMAND (env's form: variables, env's signal
# options, then the demo) as the leader of its own process group, its stderr in
# WORK/CASE.stderr or, where set, stderr_file; its process id in case_pid, its start in
# case_start. A watcher, its parent, keeps in WORK/CASE.end its status and when it ended.
start() {
    local name=$1
    shift
    (
        detach env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${defaults[@]}" "$@" \
            2>"${stderr_file:-$WORK/$name.stderr}"
        echo $! >"$WORK/$name.pid"
        status=0
        wait $! || status=$?
        # Where the test has already ended, its folder has gone: nothing to keep.
        { echo "$status $(now)" >"$WORK/$name.end"; } 2>/dev/null || true
    ) &
    case_start=$(now)
    wait_until 5 test -s "$WORK/$name.pid" || fail "$name: the demo did not start"
    case_pid=$(cat "$WORK/$name.pid")
    on_exit stop_group "$case_pid"
}
demo() { echo "$OMBRIVEL_BIN"; }

# delivered STDERR: a prerequisite: whether the signals sent reached the demo as the
# kernel delivers them. A processor emulator (qemu-user) takes each signal in a handler of
# its own first; where a crash signal races the emulator's own handling, it reports an
# uncaught target signal on the demo's stderr and ends otherwise than the signal would.
delivered() {
    local said
    emulated "$OMBRIVEL_BIN" || return 0
    said=$(grep -m1 -a '^qemu: uncaught target signal' "$1" 2>/dev/null) || return 0
    unmet "the processor emulator did not deliver the signal as sent: '$said'"
}

# ended CASE START STATUS LEAST MOST: the demo of CASE, started at START (a value of now)
# or signalled then, must have ended with STATUS (a |-separated list of the statuses
# allowed) after LEAST and within MOST seconds (stretched by TIME_SCALE). Another status
# says SKIPPED where the emulator did not deliver the case's signal (delivered).
ended() {
    local status end took
    wait_until "$5" test -s "$WORK/$1.end" || fail "$1: the demo still runs after $(since "$2") s"
    read -r status end <"$WORK/$1.end"
    took=$(calc "$end - $2")
    if [[ "|$3|" != *"|$status|"* ]]; then
        check_can "$1 (status $status)" delivered "$WORK/$1.stderr" || return 0
        fail "$1: status $status, expected $3; stderr: $(head -c 600 "$WORK/$1.stderr" 2>/dev/null | od -c | head -8)"
    fi
    num "$took >= $4 && $took <= $5 * $TIME_SCALE" || fail "$1: ended after $took s, not within $4 to $5 s"
    echo "$1: status $status after $took s"
}

# killed_by CASE SIGNAL SECONDS: sends SIGNAL to the case's demo, which must end by it,
# its default action, within SECONDS.
killed_by() {
    local sent
    sent=$(now)
    kill -"$2" "$case_pid"
    ended "$1" "$sent" "$(signalled "$2")" 0 "$3"
}

# The waiting cases, on the silent display, all at once: CASE STATUS LEAST MOST, started
# just before with start.
waiting=()
on_silent() {
    start "$@"
    waiting+=("${1}" "$case_start")
}
on_silent blocked "DISPLAY=$silent" --block-signal=ALRM,TERM,INT "$(demo)"
on_silent ignored "DISPLAY=$silent" --ignore-signal=ALRM "$(demo)"
stderr_file=/dev/fd/$full on_silent full "DISPLAY=$silent" "$(demo)"
stderr_file=/dev/fd/$full on_silent full.no_display -u DISPLAY "$(demo)"
stderr_file=/dev/fd/$full on_silent full.unreachable SDL_VIDEODRIVER=nosuchdriver "$(demo)"
on_silent stopped "DISPLAY=$silent" "$(demo)"
stopped_pid=$case_pid stopped_start=$case_start
on_silent outside_alarm "DISPLAY=$silent" "$(demo)"
alarm_pid=$case_pid alarm_start=$case_start

# Early signals on the silent display: the crash signals end the wait by their default
# action, and so do SIGTERM and SIGINT, blocked or not.
sleep 1
kill -STOP "$stopped_pid" # as Ctrl+Z does; SIGTSTP is not delivered to a detached group
kill -ALRM "$alarm_pid"
for signal in QUIT SEGV BUS FPE ABRT TERM INT; do
    start "early.$signal" "DISPLAY=$silent" --block-signal=TERM,INT "$(demo)"
    sleep 0.5
    killed_by "early.$signal" "$signal" 2
done
ended outside_alarm "$alarm_start" 142 0 30
[ ! -s "$WORK/outside_alarm.stderr" ] || fail "outside_alarm: stderr says $(cat "$WORK/outside_alarm.stderr")"

# Names from the environment that the display or driver cannot be: one line each, status 1
# at once, of printable ASCII but its newline.
long_utf8=$(printf 'é%.0s' {1..150})
names=(
    "DISPLAY=:"$'\e]0;pwned\a'"99"
    "DISPLAY=:99"$'\n'"ombrivel4k: fake second line"
    "DISPLAY=:$long_utf8"
    "SDL_VIDEODRIVER="$'\e[2J'"nosuch"
    "SDL_VIDEODRIVER=x$long_utf8"
)
for i in "${!names[@]}"; do
    start "name.$i" "${names[i]}" "$(demo)"
    ended "name.$i" "$case_start" 1 0 2
    stderr=$WORK/name.$i.stderr
    [ "$(wc -l <"$stderr")" -eq 1 ] || fail "name $i: stderr is not one line: $(od -c "$stderr" | head)"
    ! LC_ALL=C grep -q '[^ -~]' "$stderr" || fail "name $i: stderr holds bytes outside printable ASCII: $(od -c "$stderr" | head)"
    shown=$(sed 's/^[^"]*"\(.*\)" that .*/\1/' "$stderr")
    bytes=$(printf %s "$shown" | wc -c)
    if [ "$bytes" -eq 0 ] || [ "$bytes" -gt 200 ]; then fail "name $i: the name shown is $bytes bytes: $(cat "$stderr")"; fi
    echo "name $i: $(cat "$stderr")"
done
grep -qF '":?]0;pwned?99"' "$WORK/name.0.stderr" || fail "the escape is not shown: $(cat "$WORK/name.0.stderr")"

# Resumed after the deadline went by while it was stopped: the line it gives is true.
sleep_until "$stopped_start" 22
kill -CONT "$stopped_pid"

# The waiting cases' ends: blocked or ignored, SIGALRM still brings the deadline and its
# line; a full stderr holds neither the deadline's exit nor the no-display line's for
# longer than a second, by SIGALRM's default action where the line cannot be written.
expect_waiting() {
    local i
    for ((i = 0; i < ${#waiting[@]}; i += 2)); do
        if [ "${waiting[i]}" = "$1" ]; then ended "$1" "${waiting[i + 1]}" "$2" "$3" "$4"; fi
    done
}
expect_waiting blocked 1 19.5 24
expect_waiting ignored 1 19.5 24
expect_waiting full 142 19.5 24
expect_waiting full.no_display 1 19.5 24
expect_waiting full.unreachable 142 19.5 24
expect_waiting stopped 1 21.5 26
for name in blocked ignored stopped; do
    [ "$(cat "$WORK/$name.stderr")" = "$(deadline_line X "DISPLAY=$silent")" ] || fail "$name: stderr says '$(cat "$WORK/$name.stderr")'"
done

# With the window up: the crash signals take their default action, at every moment of the
# start-up and after it; a stop during the start-up and a resume give no line and the
# window; inherited blocked SIGTERM and closed streams change nothing.
# up CASE: whether the window of CASE's demo is up, or the demo has ended.
up() { find_window || [ -s "$WORK/$1.end" ]; }
window_case() {
    launch env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${defaults[@]}" "$@"
}
for signal in QUIT SEGV BUS FPE ABRT; do
    for delay in 0.05 0.1 0.15 0.2 0.3; do
        start "startup.$signal.$delay" "DISPLAY=$DISPLAY" "$(demo)"
        sleep "$delay"
        killed_by "startup.$signal.$delay" "$signal" 3
    done
    start "window.$signal" "DISPLAY=$DISPLAY" "$(demo)"
    wait_until 30 up "window.$signal" || fail "window.$signal: no window"
    killed_by "window.$signal" "$signal" 3
done

# During the shut-down that SIGTERM begins, a crash signal ends it by its action or finds
# it gone.
for signal in QUIT SEGV; do
    window_case "$(demo)"
    kill -TERM "$demo_pid"
    sleep 0.02
    kill -"$signal" "$demo_pid" 2>/dev/null || true
    started=$(now)
    status=0
    wait_until 3 demo_gone || fail "SIG$signal in the shut-down: still there"
    wait "$demo_pid" || status=$?
    demo_pid=
    if [[ $status != 0 && $status != $(signalled "$signal") ]]; then
        check_can "SIG$signal in the shut-down (status $status)" delivered "$WORK/stderr" || continue
        fail "SIG$signal in the shut-down: status $status"
    fi
    echo "SIG$signal in the shut-down: status $status after $(since "$started") s"
done

start stopped.window "DISPLAY=$DISPLAY" "$(demo)"
sleep 0.05
kill -STOP "$case_pid"
sleep 1.5
kill -CONT "$case_pid"
wait_until 30 up stopped.window || fail "stopped in the start-up: no window"
find_window || fail "stopped in the start-up: ended: $(cat "$WORK/stopped.window.stderr")"
sent=$(now)
kill -TERM "$case_pid"
ended stopped.window "$sent" 0 0 3
! grep -q '^ombrivel4k' "$WORK/stopped.window.stderr" || fail "stopped in the start-up: $(cat "$WORK/stopped.window.stderr")"
echo "stopped in the start-up and resumed: the window, and status 0 at SIGTERM"

window_case --block-signal=TERM,INT "$(demo)"
kill -TERM "$demo_pid"
expect_exit 0 3
echo "SIGTERM blocked when started: status 0 at SIGTERM in the frame loop"

# Closed standard streams, and a GL driver that talks on stderr: the closed ones, and only
# they, are /dev/null, the window opens, and no other descriptor is left on /dev/null.
for closed in "0 1 2" "2" "1"; do
    redirections=
    for descriptor in $closed; do redirections+=" $descriptor>&-"; done
    window_case LIBGL_DEBUG=verbose sh -c "exec \"\$@\" $redirections" - "$(demo)"
    for descriptor in 0 1 2; do
        target=$(readlink "/proc/$demo_pid/fd/$descriptor" || echo closed)
        if [[ " $closed " == *" $descriptor "* ]]; then
            [ "$target" = /dev/null ] || fail "$closed closed: descriptor $descriptor is $target"
        else
            # What launch gave it: this script's stdin and stdout, and WORK/stderr.
            was=$(readlink "/proc/$$/fd/$descriptor" || echo closed)
            [ "$descriptor" != 2 ] || was=$(readlink -f "$WORK/stderr")
            [ "$target" = "$was" ] || fail "$closed closed: descriptor $descriptor is $target, not $was"
        fi
    done
    # Any other /dev/null it has, it was given by this script.
    for link in /proc/"$demo_pid"/fd/*; do
        descriptor=${link##*/}
        [ "$descriptor" -le 2 ] || [ "$(readlink "$link")" != /dev/null ] ||
            [ "$(readlink "/proc/$$/fd/$descriptor")" = /dev/null ] ||
            fail "$closed closed: descriptor $descriptor is left on /dev/null"
    done
    kill -TERM "$demo_pid"
    expect_exit 0 3
    echo "descriptors $closed closed: /dev/null, the window, status 0 at SIGTERM"
done
