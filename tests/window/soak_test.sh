#!/usr/bin/env bash
# A long run under a hail of keys (W, Shift+W, O, Space and keys without a meaning):
# the demo stays alive, its memory stays flat, and it still quits on Esc.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
seconds=${SOAK_SECONDS:-75}
launch "$OMBRIVEL_BIN"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$demo_pid/status"; }
keys=(w shift+w o space x q Return w o)
started=$(now) early=0 late=0 presses=0
while num "$(since "$started")" '<' "$seconds"; do
    batch=()
    for _ in 1 2 3 4 5 6; do batch+=("${keys[RANDOM % ${#keys[@]}]}"); done
    xdotool windowfocus --sync "$window" key --delay 15 "${batch[@]}"
    presses=$((presses + ${#batch[@]}))
    ! demo_gone || fail "the demo died after $presses key presses"
    t=$(since "$started") rss=$(rss_kb)
    # The first 20 s after a 5 s warm-up against the last 20 s.
    if num "$t >= 5 && $t < 25" && [ "$rss" -gt "$early" ]; then early=$rss; fi
    if num "$t >= $seconds - 20" && [ "$rss" -gt "$late" ]; then late=$rss; fi
done
echo "$presses key presses in $seconds s; resident memory peaked at $early kB early, $late kB late"
[ "$late" -le $((early + 4096)) ] || fail "resident memory grew from $early kB to $late kB"
key Escape
expect_exit 0 5
