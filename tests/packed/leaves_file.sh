#!/bin/sh
# A stand-in for a demo that leaves a file behind: it writes one in TMPDIR (default
# /tmp), then runs the command it is given. The file checks must catch it.
echo left >"${TMPDIR:-/tmp}/ombrivel4k-stand-in.$$"
exec "$@"
