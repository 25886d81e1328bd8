#!/usr/bin/env bash
# When the packed demo cannot make the memory file it runs the demo from (here: no file
# descriptor left for it), it says so in one line on stderr and exits with status 1.
set -euo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT
status=0
prlimit --nofile=3:3 "$OMBRIVEL_PACKED" 2>"$err" >/dev/null || status=$?
echo "status $status, stderr: $(cat "$err")"
[ "$status" -eq 1 ] || { echo "FAIL: status $status, expected 1" >&2; exit 1; }
[ "$(cat "$err")" = "ombrivel4k: cannot unpack" ] || { echo "FAIL: stderr is not the one line" >&2; exit 1; }
