// Drawing a new knot's parameters and the caption that names it. The pure forms here
// take the random source and the figures as arguments; current_knot.h holds the global
// forms that the frame loop calls.
#pragma once

#include "common/types.h"
#include "knot/random.h"

// The window caption, formatted into a fixed buffer.
struct CaptionText {
    char text[64];
};

// Draws a whole new knot from rng, in a fixed order of draws: p, q (again until it
// differs from p), wobble_freq, colour r, g, b, height_scale, radius, wobble_speed.
KnotParams draw_knot(Rng& rng);

// The caption naming p and q and the measured frame rate, with two decimals.
CaptionText format_caption(int p, int q, float measured_fps);
