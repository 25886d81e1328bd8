#!/usr/bin/env bash
# SIGTERM and SIGINT in the frame loop act as a quit: the demo finishes, shuts SDL down and
# exits with status 0 within 2 s, saying nothing.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
for signal in TERM INT; do
    launch "${with_sigint[@]}" "$OMBRIVEL_BIN"
    sleep 1
    kill -"$signal" "$demo_pid"
    expect_exit 0 2
    [ ! -s "$WORK/stderr" ] || fail "SIG$signal: the demo wrote to stderr"
    echo "SIG$signal in the frame loop: status 0"
done
