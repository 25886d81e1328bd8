#!/usr/bin/env bash
# When the packed demo cannot make or fill the memory file it runs the demo from, it says
# so in one line on stderr, with the cause where it knows it, and exits with status 1.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"

# expect_line LINE COMMAND...: COMMAND ends with status 1 and LINE alone on stderr. Its
# stderr is read through a pipe: under a file-size limit, a file could not take it.
expect_line() {
    local line=$1 status=0 said
    shift
    said=$("$@" 2>&1 >/dev/null) || status=$?
    echo "$*: status $status, stderr: $said"
    [ "$status" -eq 1 ] || fail "status $status, expected 1"
    [ "$said" = "$line" ] || fail "stderr is not the one line '$line'"
}

# No file descriptor left for the memory file: none past those this shell passes on, or,
# under an emulator, which keeps the program's file open in the same process, one more.
descriptors=0
while [ -e "/proc/$$/fd/$descriptors" ]; do descriptors=$((descriptors + 1)); done
! emulated "$OMBRIVEL_PACKED" || descriptors=$((descriptors + 1))
expect_line "ombrivel4k: cannot unpack" prlimit --nofile=$descriptors:$descriptors "$OMBRIVEL_PACKED"
# The memory file counts against the file-size limit: none at all, and too little for it;
# with SIGXFSZ as a parent may leave it: at its default, blocked (the write then fails
# without the signal) or ignored.
too_small="ombrivel4k: cannot unpack: the file-size limit (ulimit -f) is too small for the memory file"
for signal in default block ignore; do
    for size in 0 1024; do
        expect_line "$too_small" env --$signal-signal=XFSZ prlimit --fsize=$size "$OMBRIVEL_PACKED"
    done
done
