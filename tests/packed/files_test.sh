#!/usr/bin/env bash
# The packed demo writes nothing to disk:
# - traced, its unpacker makes no file call but the one for the memory file it executes
#   the demo from, and the demo then writes no file that the regular build
#   (OMBRIVEL_REGULAR) does not: the GL driver keeps its shader cache for every GL
#   program alike;
# - it runs where /tmp, /dev/shm and the home folder are noexec;
# - killed with SIGKILL, it leaves no file behind.
# The trace takes ptrace, which a user-mode processor emulator that runs strace lacks; the
# last two run in a private mount namespace (private_tmp.sh). A check that cannot run says
# SKIPPED and why, and where none can, the test is skipped. file_checks_test.sh shows that
# these checks catch a program that does leave a file.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/../window/lib.sh"
# shellcheck source=tests/packed/file_checks.sh
source "$(dirname "$0")/file_checks.sh"

# check_trace: the traced runs of both demos: the unpacker's file calls, which are the
# traced process's up to its execveat, and what the packed demo writes beyond the
# regular one. A kernel that does not know MFD_EXEC refuses it, and the memory file is
# asked for again without it. Where only the demo runs under a user-mode emulator, the
# trace shows the emulator's own reads of the program's file and of /proc before the
# unpacker's first call; the emulator has no execveat, so the unpacker executes the
# memory file by its path under /proc instead.
check_trace() {
    local unpacker calls first fd executed extra
    written_by regular "$OMBRIVEL_REGULAR"
    written_by packed "$OMBRIVEL_BIN"
    unpacker=$(head -1 "$WORK/packed.log" | cut -d' ' -f1)
    # The range ends at the unpacker's exec, and the rest is read to its end unprinted: the
    # demo's GL driver asks for memory files too.
    calls='1,/execveat(/p' first=2
    ! emulated "$OMBRIVEL_BIN" || calls='/memfd_create(/,/execve(/{p;/execve(/{:rest;n;brest}}' first=1
    grep "^$unpacker " "$WORK/packed.log" | sed -n "$calls" |
        grep -v 'memfd_create(.* = -1 EINVAL' >"$WORK/unpacker.calls"
    echo "the unpacker's file calls:"
    cat "$WORK/unpacker.calls"
    [ "$(wc -l <"$WORK/unpacker.calls")" -eq $((first + 1)) ] || fail "the unpacker made other file calls"
    [ "$first" -eq 1 ] || grep -Eq '^[0-9]+ +execve\(' <(sed -n 1p "$WORK/unpacker.calls") ||
        fail "the trace does not start with the packed file"
    fd=$(sed -En "${first}"'s/^[0-9]+ +memfd_create\("[^"]*", MFD_CLOEXEC(\|MFD_EXEC|\|0x10)?\) += ([0-9]+)$/\2/p' "$WORK/unpacker.calls")
    [ -n "$fd" ] || fail "the unpacker's first call is not memfd_create"
    executed="execveat\\($fd, \"\", .*AT_EMPTY_PATH\\) = 0$"
    [ "$first" -eq 2 ] || executed='execve\("/proc/self/fd/[0-9]+", .*\) = 0$'
    grep -Eq "^[0-9]+ +$executed" <(sed -n "$((first + 1))p" "$WORK/unpacker.calls") ||
        fail "the unpacker did not execute the memory file"
    echo "written by the regular demo: $(tr '\n' ' ' <"$WORK/regular.written")"
    echo "written by the packed demo: $(tr '\n' ' ' <"$WORK/packed.written")"
    extra=$(written_beyond packed regular)
    [ -z "$extra" ] || fail "the packed demo wrote what the regular one does not: $extra"
}
! check_can "the trace of the files written" can_trace || check_trace

if private_run "the run where /tmp is noexec" \
    "$(dirname "$0")/private_tmp.sh" bash "$OMBRIVEL_SOURCE_DIR/tests/window/smoke_test.sh"; then
    echo "ran where /tmp, /dev/shm and the home folder are noexec: $(cat "$WORK/private")"
fi

if private_run "the SIGKILL run" left_after_kill "$OMBRIVEL_BIN"; then
    [ ! -s "$WORK/private" ] || fail "left behind after SIGKILL: $(tr '\n' ' ' <"$WORK/private")"
    echo "nothing left after SIGKILL"
fi
finish_checks
