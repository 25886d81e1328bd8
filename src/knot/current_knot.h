// The current knot and its random source as the frame loop sees them: globals, with the
// window caption kept in step through the backend.
#pragma once

#include <cstdint>

#include "common/globals.h"
#include "knot/knot_params.h"
#include "knot/random.h"

// The demo's random source; seeded once, then drawn from by new_knot alone.
extern Rng g_random;

// Seeds the demo's random source; called once at start-up with the calendar time.
inline void seed_knots(std::uint32_t seed) {
    g_random = seed_random(seed);
}

// Sets the window caption from g_knot's p and q and g_demo.measured_fps.
template <class Gl>
void update_caption(Gl& gl) {
    const CaptionText caption = format_caption(g_knot.p, g_knot.q, g_demo.measured_fps);
    gl.set_caption(caption.text);
}

// Replaces g_knot with a freshly drawn knot and refreshes the caption.
template <class Gl>
void new_knot(Gl& gl) {
    g_knot = draw_knot(g_random);
    update_caption(gl);
}
