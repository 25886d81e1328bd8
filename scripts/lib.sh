# shellcheck shell=bash
# Sourced by every test and helper script: strict mode, a stack of cleanups that run
# however the script ends, the verdicts fail and skip, prerequisites, waiting,
# floating-point compares, detached process groups and the private X server. Sourcing it
# twice is harmless.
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

# elf_machine FILE: the processor the ELF executable FILE is for, as its e_machine number
# (62 x86-64, 183 AArch64).
elf_machine() { od -An -tu2 -j18 -N2 "$1" | tr -d ' '; }

# emulated FILE: whether FILE runs here under a user-mode processor emulator (qemu-user,
# through binfmt_misc): whether it is for another processor than the program that the
# kernel really runs for this shell. That program is read as /proc/PID/exe by a child
# (od): an emulator answers a process's questions about itself with the emulated
# program, and so does uname, but not a question about another process. Natively it is
# bash; where an emulator runs this shell too, it is the emulator. emulated "$BASH": an
# emulator runs us, and with it everything this shell starts for its processor.
emulated() { [ "$(elf_machine "$1")" != "$(elf_machine "/proc/$$/exe")" ]; }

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

# detach COMMAND...: starts COMMAND in the background as the leader of a process group of
# its own, its process id in $!, so that stop_group ends it with everything it started
# (wrappers such as faketime and strace, the program behind them). Redirections written
# on the call are COMMAND's.
detach() { setsid "$@" & }

# stop_group PID [SIGNAL]: sends SIGNAL (KILL unless named) to the process group that PID
# leads; nothing where PID is empty or the group has gone.
stop_group() { [ -z "$1" ] || kill -"${2:-KILL}" -- "-$1" 2>/dev/null || true; }

# signalled SIGNAL: the status of a process that SIGNAL ended (128 + its number).
signalled() { echo $((128 + $(kill -l "$1"))); }

# gone PID: whether process PID has ended.
gone() { ! kill -0 "$1" 2>/dev/null; }

# ended_with PID STATUS SECONDS [WHAT]: PID, a child of this shell, must end within
# SECONDS (stretched by TIME_SCALE) with STATUS; WHAT names it in a failure.
ended_with() {
    local status=0 what=${4:-the demo}
    wait_until "$3" gone "$1" || fail "$what did not quit within $(calc "$3 * ${TIME_SCALE:-1}") s"
    wait "$1" || status=$?
    [ "$status" -eq "$2" ] || fail "$what exited with $status, expected $2"
}

# Prerequisites. A prerequisite is a command that succeeds where a check can run here,
# and otherwise gives the reason through unmet and fails. A test that cannot run at all
# without it says `require PREREQUISITE...`; a test of several checks asks before each
# `if check_can WHAT PREREQUISITE...`, and ends with finish_checks.
#
# unmet REASON...: the reason a prerequisite gives for failing; status 1.
unmet() {
    unmet_reason=$*
    return 1
}
# require PREREQUISITE [ARGUMENT...]: ends the test as skipped, with the reason, where
# the prerequisite fails.
require() {
    unmet_reason=
    "$@" || skip "$unmet_reason"
}
# check_can WHAT PREREQUISITE [ARGUMENT...]: whether the check WHAT can run here; where
# not, says "SKIPPED WHAT: reason" and returns 1. The checks that can run are counted.
checks_run=0
check_can() {
    local what=$1
    shift
    unmet_reason=
    if "$@"; then
        checks_run=$((checks_run + 1))
    else
        echo "SKIPPED $what: $unmet_reason"
        return 1
    fi
}
# finish_checks: ends a test none of whose checks could run here as skipped; each has
# said why.
finish_checks() { [ "$checks_run" -gt 0 ] || skip "none of its checks can run here"; }
# installed TOOL...: a prerequisite: every TOOL is a command here.
installed() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { unmet "$tool is not installed"; return; }
    done
}

# private_display: starts a private X server (scripts/xserver.sh, as the window tests'
# fixture does) for the rest of the script, with its folder in XSERVER_DIR, and stops it
# and removes the folder when the script ends.
private_display() {
    XSERVER_DIR=$(mktemp -d)
    export XSERVER_DIR
    on_exit rm -rf "$XSERVER_DIR"
    on_exit "$lib_root/scripts/xserver.sh" stop "$XSERVER_DIR"
    "$lib_root/scripts/xserver.sh" start "$XSERVER_DIR" >/dev/null
}
