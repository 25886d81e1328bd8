// The demo's random source: a global, from which new_knot (knot/knot_gl.h) draws each knot.
#pragma once

#include <cstdint>

#include "knot/random.h"

// The demo's random source; seeded once, then drawn from by new_knot alone.
extern Rng g_random;

// Seeds the demo's random source; called once at start-up with the calendar time.
inline void seed_knots(std::uint32_t seed) {
    g_random = seed_random(seed);
}
