// The random source and the knot as the frame loop sees them: globals, with the
// window caption kept in step.
#pragma once

#include <cstdint>

// Seeds the demo's random source; called once at start-up with the calendar time.
void seed_knots(std::uint32_t seed);

// Replaces g_knot with a freshly drawn knot and refreshes the caption.
void new_knot();

// Sets the window caption from g_knot's p and q and g_demo.measured_fps.
void update_caption();
