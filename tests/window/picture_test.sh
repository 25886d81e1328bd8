#!/usr/bin/env bash
# The picture: a backdrop of one even shade fills the window, the knot covers a fair
# share of it once slid in, and the backdrop's shade drifts toward the shade that the
# light and the fade predict for the (pinned) knot's colour.
source "$(dirname "$0")/lib.sh"
launched=$(now)
start_demo
colour=(0.3720573 0.4064302 0.6691946) # the pinned first knot's colour

# check_backdrop: the corners agree and their shade lies where the fade can have taken
# it between the earliest and the latest elapsed time this moment can have.
check_backdrop() {
    local stats earliest latest i
    earliest=$(calc "$(since "$window_seen") - 0.5")
    latest=$(since "$launched")
    stats=$("$XPROBE" pixels "$window")
    grep -q '^corners_equal 1$' <<<"$stats" || fail "the corners differ: $stats"
    read -r -a shade <<<"$(sed -n 's/^corner //p' <<<"$stats")"
    for i in 0 1 2; do
        low=$(backdrop_level "${colour[$i]}" "$(calc "$earliest < 0 ? 0 : $earliest")")
        high=$(backdrop_level "${colour[$i]}" "$latest")
        [ "$(calc "${shade[$i]} >= $low - 2 && ${shade[$i]} <= $high + 2")" = 1 ] ||
            fail "backdrop channel $i is ${shade[$i]}, expected $low..$high"
    done
    echo "backdrop ${shade[*]} at about $latest s"
    knot_share=$(calc "1 - $(sed -n 's/^corner_share //p' <<<"$stats")")
}

check_backdrop
for moment in 1 2.5 4; do
    while [ "$(calc "$(since "$window_seen") < $moment")" = 1 ]; do sleep 0.05; done
    check_backdrop
    [ "$(calc "$knot_share > 0.05 && $knot_share < 0.6")" = 1 ] ||
        fail "the knot covers $knot_share of the window"
done
echo "knot covers $knot_share of the window"
key Escape
expect_exit 0 5
