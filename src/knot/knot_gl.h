// The current knot through the backend: a new knot, and the caption that names it.
#pragma once

#include "common/globals.h"
#include "knot/current_knot.h"
#include "knot/knot_params.h"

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
