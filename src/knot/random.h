// The random source: a 15-bit generator of our own, so that one seed yields the same
// knots on every platform and compiler, and the scalings that turn its values into
// the knot's ranges.
#pragma once

#include <cstdint>

// A 32-bit linear congruential generator; the state is the whole record.
struct Rng {
    std::uint32_t state;
};

inline constexpr int kRandomMax = 32767; // largest raw value; raw values are 0..kRandomMax

// A generator started from seed (the demo passes the calendar time in seconds). The seed
// is mixed first, so that every draw, the first included, changes with every second.
Rng seed_random(std::uint32_t seed);

// Advances rng by one step and returns the next raw value, 0..kRandomMax.
int random_raw(Rng& rng);

// lo + (hi - lo) * raw / (almost 32767): lo for raw 0, a value that rounds to hi for
// raw kRandomMax.
float scale_real(int raw, float lo, float hi);

// lo + trunc((hi - lo + 1) * raw / (almost 32767)): every value lo..hi, evenly.
int scale_int(int raw, int lo, int hi);

// One draw from rng, scaled to lo..hi.
float random_real(Rng& rng, float lo, float hi);

// One draw from rng, scaled to the whole numbers lo..hi.
int random_int(Rng& rng, int lo, int hi);
