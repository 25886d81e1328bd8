#!/usr/bin/env bash
# The GL call stream of the real binary, traced: start-up in order, and every frame
# exactly what the demo's core computes for the pinned knots and the frame times the
# trace itself shows. Every key of the demo's table (src/app/keys.h) is pressed along the
# way, each switch again with Shift, and each press must show in the stream.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"
trace=$WORK/demo.trace
start_demo apitrace trace --output="$trace"
# The pauses stretch 4 times at most: every traced frame is dumped and checked, which is
# slow where the demo is. Each pause lasts for a few shown frames at least, so that each
# key lands in a frame of its own: the tracer runs on the demo's processor too, so its
# frames come slower than the time scale tells. They are counted on the screen, as the
# trace cannot be read while it grows without dumping it whole.
# pause SECONDS: lets SECONDS of frames pass (see settle), and 3 shown frames at least.
pause() {
    settle "$1" 4
    "$XPROBE" frames "$window" 3 "$(calc "30 * $TIME_SCALE")" ||
        fail "the window showed less than 3 new frames in $(calc "30 * $TIME_SCALE") s"
}

# The table's keys, each "X_KEY NAME CHANGE": each switch is pressed twice, the second time
# with Shift, which must make no difference, so that what it switched is back as it was for
# the keys after it; the key that quits is pressed last. A press of Space shows only where
# it lands in the rest, which the first pause leaves the knot in where frames come at the
# time scale's pace. Where the waits stretch, one frame may outlast the rest, and a press
# within it changes nothing that the stream shows.
mapfile -t keys < <("$TRACE_CHECK" --keys)
[ "${#keys[@]}" -gt 0 ] || fail "trace_check lists no keys"
pause 1
shows=() unmarked=() quit=
for entry in "${keys[@]}"; do
    read -r x_key name change <<<"$entry"
    presses=("$x_key")
    case $change in
    stop_loop) quit=$x_key && continue ;;
    end_rest) [ "$TIME_SCALE" -eq 1 ] || { unmarked+=("key $name") && echo "SKIPPED the mark of $name: frames here may outlast the rest"; } ;;
    flip_*) presses+=("shift+$x_key") ;;
    *) fail "trace_test.sh does not press $name, whose change $change is new to it" ;;
    esac
    for press in "${presses[@]}"; do
        key "$press"
        [[ " ${unmarked[*]} " == *" key $name "* ]] || shows+=("key $name")
        pause 0.5
    done
done
[ -n "$quit" ] || fail "the demo's table has no key that quits"
key "$quit"
expect_exit 0 20

report=$WORK/report
apitrace dump --color=never "$trace" | "$TRACE_CHECK" "$FIRST_SEED" >"$report" || fail "trace check failed"
cat "$report"
frames=$(sed -n 's/^frames //p' "$report")
[ "$frames" -ge 10 ] || fail "only $frames frames traced"
# One mark for each press, in the order pressed, but for the keys whose marks are not looked for.
marks=$(sed -n 's/ at frame.*//p' "$report")
for left_out in "${unmarked[@]}"; do
    marks=$(grep -Fvx "$left_out" <<<"$marks" || true)
done
[ "$marks" = "$(printf '%s\n' "${shows[@]}")" ] ||
    fail "the keys did not show as pressed: expected $(printf '%s, ' "${shows[@]}")got $(tr '\n' ',' <<<"$marks")"
