#!/usr/bin/env bash
# Films the real demo on a private X server and writes docs/preview.gif, a looping
# animation of one whole cycle of a pinned seed: the first knot sliding in, its rest with
# the spin and the ripple, its slide out, and the next knot arriving.
PICTURE_TASKS=film
# shellcheck source=scripts/private-display.sh
source "$(dirname "$0")/private-display.sh"
out=docs/preview.gif
fps=${PREVIEW_FPS:-10}
width=${PREVIEW_WIDTH:-480}
colours=${PREVIEW_COLOURS:-96}

# The window opens at the top left of the empty screen: film that part from before the
# demo starts, and keep from the first frame the demo drew on.
ffmpeg -loglevel error -f x11grab -draw_mouse 0 -framerate 30 -video_size 1024x768 -i "$DISPLAY+0,0" \
    -c:v ffv1 "$WORK/raw.mkv" </dev/null &
film=$!
sleep 1
start_demo
# Slide in (0.25 s), rest (5 s), slide out (0.5 s), the next knot in (0.25 s), and a
# moment of its rest.
rest_until 7
kill -INT "$film"
wait "$film" || true
key Escape
expect_exit 0 5

# The first frame the demo drew is the first that is not black.
first=$(ffmpeg -i "$WORK/raw.mkv" -vf blackframe=amount=98 -f null - 2>&1 |
    awk -F'[: ]+' '/pblack/ { for (i = 1; i < NF; ++i) if ($i == "frame") n = $(i + 1);
                              if (n != seen) exit; seen = n + 1 } END { print seen + 0 }')
ffmpeg -loglevel error -y -ss "$(calc "$first / 30")" -t 6.25 -i "$WORK/raw.mkv" \
    -vf "fps=$fps,scale=$width:-1:flags=lanczos,split[a][b];[a]palettegen=max_colors=${colours}[p];[b][p]paletteuse=dither=bayer:bayer_scale=4" \
    -loop 0 "$out"
echo "wrote $out: $(stat -c %s "$out") bytes"
