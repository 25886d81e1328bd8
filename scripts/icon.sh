#!/usr/bin/env bash
# Renders the demo's icon with the demo itself, on a private X server: the first knot of
# a pinned seed at rest, cut square around the knot, its backdrop made transparent, in
# the sizes the desktop's icon theme asks for, into data/icons/SIZE/ombrivel4k.png.
# shellcheck source=scripts/private-display.sh
source "$(dirname "$0")/private-display.sh"
start_demo
rest_until 3
import -window "$window" "$WORK/frame.png"
backdrop=$(convert "$WORK/frame.png" -format '%[pixel:p{0,0}]' info:)
key Escape
expect_exit 0 5
# The knot at rest fills x 120..890, y 165..750 of the window: a square of 800 around
# it, the part below the window filled with the backdrop.
convert "$WORK/frame.png" -crop 800x711+105+57 +repage -background "$backdrop" \
    -gravity north -extent 800x800 -transparent "$backdrop" "$WORK/square.png"
for size in 48 64 128 256; do
    mkdir -p "data/icons/$size"
    convert "$WORK/square.png" -filter Lanczos -resize "${size}x$size" -strip \
        "data/icons/$size/ombrivel4k.png"
    echo "wrote data/icons/$size/ombrivel4k.png"
done
