# shellcheck shell=bash
# Sourced by every test and helper script: strict mode, a stack of cleanups that run
# however the script ends, the verdicts fail and skip, waiting, floating-point compares,
# and the private X server. Sourcing it twice is harmless.
[ -z "${lib_sourced:-}" ] || return 0
lib_sourced=1
set -euo pipefail
lib_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# on_exit COMMAND...: runs COMMAND when the script ends, on success, failure, exit or a
# signal (INT, TERM, HUP) alike; the cleanups run in the reverse order of their pushing,
# each whether or not the ones before it succeeded.
# The stack holds each command's words, then their count: they run as they were given,
# never parsed again.
exit_stack=()
on_exit() { exit_stack+=("$@" "$#"); }

# run_exit_stack: the EXIT trap; keeps the script's status.
run_exit_stack() {
    local status=$? n command
    set +e
    while [ ${#exit_stack[@]} -gt 0 ]; do
        n=${exit_stack[-1]}
        command=("${exit_stack[@]: -n-1:n}")
        exit_stack=("${exit_stack[@]:0:${#exit_stack[@]}-n-1}")
        "${command[@]}"
    done
    exit "$status"
}
# Bash runs the EXIT trap as well when INT, TERM or HUP ends it, and then ends by that
# signal. A trap of their own would do less: its text, parsed when the signal comes, can
# meet the parser in the middle of a command substitution and fail there.
trap run_exit_stack EXIT

# fail MESSAGE...: the verdict of a failed check: "FAIL: MESSAGE" on stderr, then what
# fail_details adds (a layer on top may say more), and status 1.
fail() {
    echo "FAIL: $*" >&2
    fail_details >&2
    exit 1
}
# fail_details: more that a failure should show; nothing here.
fail_details() { :; }

# skip REASON...: a check that cannot run here: "SKIPPED: REASON", and status 77, which
# CTest counts as skipped (SKIP_RETURN_CODE).
skip() {
    echo "SKIPPED: $*"
    exit 77
}

# now: the calendar time in seconds, to the nanosecond.
now() { date +%s.%N; }
# since START: seconds from START (a value of now) until now.
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }
# calc EXPRESSION: floating-point arithmetic (awk's), printed.
calc() { awk "BEGIN { print ($1) }"; }
# num EXPRESSION...: whether the floating-point comparison holds, as the status; the
# words are joined by spaces: num "$took" '<' 2, or num "$a > 0 && $a < $b".
num() { awk "BEGIN { exit !($*) }"; }

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds; fails after SECONDS,
# stretched by TIME_SCALE where a script sets one (the window tests, on a slow machine).
wait_until() {
    local limit start
    limit=$(calc "$1 * ${TIME_SCALE:-1}")
    shift
    start=$(now)
    until "$@"; do
        if num "$(since "$start")" '>' "$limit"; then return 1; fi
        sleep 0.05
    done
}

# sleep_until START SECONDS: sleeps until SECONDS have passed since START (a value of now).
sleep_until() { sleep "$(awk -v a="$1" -v s="$2" -v b="$(now)" 'BEGIN { d = a + s - b; printf "%.3f", (d > 0 ? d : 0) }')"; }

# private_tmpdir: points TMPDIR, for the rest of the script and what it runs, at a new
# folder, removed when the script ends, so that the temporary files of the tools it runs
# (lintian's caches among them) stay out of the shared /tmp.
private_tmpdir() {
    TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/ombrivel4k.XXXXXX")
    export TMPDIR
    on_exit rm -rf "$TMPDIR"
}

# private_display: starts a private X server (tests/window/xserver.sh, as the window
# tests' fixture does) for the rest of the script, with its folder in XSERVER_DIR, and
# stops it and removes the folder when the script ends.
private_display() {
    XSERVER_DIR=$(mktemp -d)
    export XSERVER_DIR
    on_exit rm -rf "$XSERVER_DIR"
    on_exit "$lib_root/tests/window/xserver.sh" stop "$XSERVER_DIR"
    "$lib_root/tests/window/xserver.sh" start "$XSERVER_DIR" >/dev/null
}
