# shellcheck shell=bash
# Sourced after ../window/lib.sh by the tests of what the packed demo writes: the checks
# themselves, so that one test holds the demo to them and another shows that they catch
# a program that does leave a file behind. Each judges only what the program's own
# processes did, never the machine's shared folders, which other programs change.
here=$(dirname "${BASH_SOURCE[0]}")

# can_trace: a prerequisite (check_can): strace can trace a program here. strace needs
# ptrace, which a user-mode processor emulator that runs strace itself does not have
# (qemu-user answers "Function not implemented").
can_trace() {
    ! emulated "$(command -v strace)" || unmet "strace runs under a processor emulator here, which has no ptrace"
}

# written_by NAME COMMAND...: runs COMMAND traced, as the demo under test, until its
# caption shows a measured rate, quits it with Escape, and leaves in WORK/NAME.written
# the files that its processes created, opened for writing, renamed or removed.
written_by() {
    local name=$1
    shift
    launch strace -f -qq -o "$WORK/$name.log" -e trace=%file,memfd_create,execveat "$@"
    wait_until 60 measured || fail "the caption never showed a measured rate"
    key Escape
    expect_exit 0 20
    grep -E '^[0-9]+ +(open|openat|creat|mkdir|mkdirat|rename|renameat2?|link|linkat|symlink|symlinkat|unlink|unlinkat|truncate)\(' "$WORK/$name.log" |
        grep -vE '= -1 ' |
        grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|^[0-9]+ +(creat|mkdir|mkdirat|rename|renameat2?|link|linkat|symlink|symlinkat|unlink|unlinkat|truncate)\(' |
        sed -E 's/^[0-9]+ +[a-z0-9]+\((AT_FDCWD, )?"([^"]*)".*/\2/' | sort -u >"$WORK/$name.written"
}

# written_beyond NAME OTHER: what NAME's run wrote that OTHER's did not, one a line.
written_beyond() { comm -23 "$WORK/$1.written" "$WORK/$2.written"; }

# left_after_kill COMMAND...: in a private mount namespace with its own empty /tmp,
# /dev/shm and home folder (private_tmp.sh), starts COMMAND as the demo under test, kills
# the process named ombrivel4k with SIGKILL and prints what is left in those folders, one
# a line. Status 77 where no such namespace can be made.
left_after_kill() {
    "$here/private_tmp.sh" bash "$here/left_after_kill.sh" "$@"
}

# private_run WHAT COMMAND...: the check WHAT (check_can): runs COMMAND, which makes a
# private namespace (private_tmp.sh or left_after_kill), with its output in WORK/private.
# Where no such namespace can be made, says SKIPPED and why, and returns 1; fails the
# test if COMMAND fails otherwise.
private_run() {
    local what=$1
    shift
    check_can "$what" ran_private "$what" "$@"
}
# ran_private WHAT COMMAND...: a prerequisite that runs the check: COMMAND's status 77
# says the namespace cannot be made here, and why on its stderr.
ran_private() {
    local what=$1 status=0
    shift
    "$@" >"$WORK/private" 2>"$WORK/private.err" || status=$?
    [ "$status" -ne 77 ] || { unmet "$(cat "$WORK/private.err")"; return; }
    [ "$status" -eq 0 ] || fail "$what: status $status: $(cat "$WORK/private" "$WORK/private.err")"
}
