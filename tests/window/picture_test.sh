#!/usr/bin/env bash
# The picture: a backdrop of one even shade fills the window, the knot covers a fair
# share of it once slid in, and the backdrop's shade drifts as the light and the fade
# predict for the knot's colour, which the GL trace of the run tells.
# shellcheck source=tests/window/lib.sh
source "$(dirname "$0")/lib.sh"

# The backdrop's grey level for a knot colour component c after t seconds of fading:
# ambient 0.2 under light 1 and global 0.2, plus a third of the colour under diffuse
# light 0.8 at N.L = 2 / |(0.1, 0.5, 2)|.
backdrop_level() {
    calc "255 * (0.24 + 0.8 * 2 / sqrt(4.26) * $1 / 3 * (1 - exp(log(0.99) * 100 * $2)))"
}

launched=$(now)
start_demo apitrace trace --output="$WORK/demo.trace"

# sample: records the corner shade, with the earliest and the latest elapsed time the
# demo can have had when it drew it (a frame shown is at most half a second old, stretched
# by TIME_SCALE), and checks the corners agree.
samples=()
sample() {
    local earliest latest stats
    earliest=$(calc "$(since "$window_seen") - 0.5 * $TIME_SCALE")
    stats=$("$XPROBE" pixels "$window")
    latest=$(since "$launched")
    grep -q '^corners_equal 1$' <<<"$stats" || fail "the corners differ: $stats"
    samples+=("$(calc "$earliest < 0 ? 0 : $earliest") $latest $(sed -n 's/^corner //p' <<<"$stats")")
    knot_share=$(calc "1 - $(sed -n 's/^corner_share //p' <<<"$stats")")
}

first_frame_shown() { [ "$(pixel corner)" != "0 0 0" ]; }
wait_until 10 first_frame_shown || fail "the window never showed a frame"
sample
# Where one frame takes longer than the slide in (an emulated processor), the frame shown
# at the first moment can still be the first, drawn before the knot slid in. There the
# window is also found late, by a probe that is emulated too, and the five seconds' rest
# may have begun well before it was: the moments then count from the knot's first sight,
# and end early in the rest.
moments=(1 2.5 4) from=$window_seen
if [ "$TIME_SCALE" -ne 1 ]; then
    wait_until 1 knot_in_view || fail "the knot never came into view"
    moments=(0.5 1.5 2.5) from=$(now)
fi
for moment in "${moments[@]}"; do
    sleep_until "$from" "$moment"
    sample
    num "$knot_share > 0.05 && $knot_share < 0.6" ||
        fail "the knot covers $knot_share of the window"
done
echo "the knot covers $knot_share of the window"
key Escape
expect_exit 0 20

# The knot's colour: the second material of the first frame.
read -r -a colour <<<"$(apitrace dump --color=never --calls=0-3000 "$WORK/demo.trace" |
    grep -m2 glMaterialfv | tail -1 | sed 's/.*params = {\([^,]*\), \([^,]*\), \([^,]*\),.*/\1 \2 \3/')"
[ "${#colour[@]}" -eq 3 ] || fail "no knot colour in the trace"
echo "knot colour ${colour[*]}"
for s in "${samples[@]}"; do
    read -r earliest latest r g b <<<"$s"
    shade=("$r" "$g" "$b")
    for i in 0 1 2; do
        low=$(backdrop_level "${colour[$i]}" "$earliest")
        high=$(backdrop_level "${colour[$i]}" "$latest")
        num "${shade[$i]} >= $low - 2 && ${shade[$i]} <= $high + 2" ||
            fail "backdrop channel $i is ${shade[$i]} at $earliest..$latest s, expected $low..$high"
    done
    echo "backdrop $r $g $b at $earliest..$latest s"
done
