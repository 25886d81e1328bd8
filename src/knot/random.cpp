#include "knot/random.h"

namespace {

// The multiplier and increment of a full-period 2^32 generator. Its low bits are weak,
// so the raw value is taken from bits 16..30.
constexpr std::uint32_t kMultiplier = 1664525u;
constexpr std::uint32_t kIncrement = 1013904223u;

// The float nearest to 1/32767, just below it (2^-15 + 2^-30, bit pattern 0x38000100):
// raw * kRawToUnit stays below 1 even for the top raw value.
constexpr float kRawToUnit = 0x1.0002p-15f;

// A bijective 32-bit mix (xor-shifts and odd multipliers), so that seeds one second apart
// start the generator far apart. Without it the first raw value moves by only about 25 per
// second of the seed, and the first knot of a start hardly changes from one start to the
// next.
std::uint32_t mix_seed(std::uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x85ebca6bu;
    seed ^= seed >> 13;
    seed *= 0xc2b2ae35u;
    seed ^= seed >> 16;
    return seed;
}

} // namespace

Rng seed_random(std::uint32_t seed) {
    return Rng{.state = mix_seed(seed)};
}

int random_raw(Rng& rng) {
    rng.state = rng.state * kMultiplier + kIncrement;
    return static_cast<int>((rng.state >> 16) & 0x7fffu);
}

float scale_real(int raw, float lo, float hi) {
    const float span = hi - lo;
    return static_cast<float>(lo + static_cast<double>(span) * raw * kRawToUnit);
}

int scale_int(int raw, int lo, int hi) {
    // In single precision the top raw value would round up to exactly 1.
    const double unit = static_cast<double>(raw) * kRawToUnit;
    return lo + static_cast<int>((hi - lo + 1) * unit);
}

float random_real(Rng& rng, float lo, float hi) {
    return scale_real(random_raw(rng), lo, hi);
}

int random_int(Rng& rng, int lo, int hi) {
    return scale_int(random_raw(rng), lo, hi);
}
