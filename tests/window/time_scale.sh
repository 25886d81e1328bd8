#!/usr/bin/env bash
# The window tests' time scale, found once a run: the real demo's first measured frame
# rate on the private X server. That first second holds the start-up, in which the tests
# act too and in which an emulated processor is at its slowest (the GL driver compiles
# its code then). At 30 frames a second or more the scale is 1 and every wait is as
# written; below that the waits stretch by 30 ÷ the rate, rounded up. Writes it to
# XSERVER_DIR/time_scale for lib.sh.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
launch "$OMBRIVEL_BIN"
wait_until 120 measured || fail "the caption never showed a measured rate"
rate=$(caption | sed -n 's/.* - \([0-9.]*\) fps$/\1/p')
key Escape
expect_exit 0 60
scale=$(awk -v rate="$rate" 'BEGIN { s = int(30 / rate); if (s < 30 / rate) s++; print (s < 1) ? 1 : s }')
echo "$scale" >"$XSERVER_DIR/time_scale.new" && mv "$XSERVER_DIR/time_scale.new" "$XSERVER_DIR/time_scale"
echo "the demo draws $rate fps here: the waits stretch by $scale"
