#!/usr/bin/env bash
# The checks of files_test.sh catch a program that writes a file and leaves it behind:
# the stand-in leaves_file.sh, which writes one and then runs the packed demo.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/../window/lib.sh"
# shellcheck source=tests/packed/file_checks.sh
source "$(dirname "$0")/file_checks.sh"
stand_in=$(dirname "$0")/leaves_file.sh

# Traced, what the stand-in wrote beyond the packed demo: its file, which goes to WORK
# here, away from the machine's shared folders.
if check_can "the trace check" can_trace; then
    written_by packed "$OMBRIVEL_BIN"
    TMPDIR=$WORK written_by stand_in "$stand_in" "$OMBRIVEL_BIN"
    extra=$(written_beyond stand_in packed)
    grep -q "^$WORK/ombrivel4k-stand-in\.[0-9]*$" <<<"$extra" ||
        fail "the trace check missed the stand-in's file; it found '$extra'"
    echo "the trace check finds what the stand-in wrote: $extra"
fi

if private_run "the SIGKILL check" left_after_kill "$stand_in" "$OMBRIVEL_BIN"; then
    grep -q '^/tmp/ombrivel4k-stand-in\.[0-9]*$' "$WORK/private" ||
        fail "the SIGKILL check missed the stand-in's file; it found '$(cat "$WORK/private")'"
    echo "the SIGKILL check finds what the stand-in left: $(cat "$WORK/private")"
fi
finish_checks
