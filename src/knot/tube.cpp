/*
 * Computes the tube's geometry one ring at a time: knot_point gives the centre and a point just
 * ahead, wobble_radius the ring's size, and tube_ring the offsets around the centre. The only
 * state is the angle table, filled once at start-up and constant afterwards.
 */
#include "knot/tube.h"

#include <cmath>

namespace {

// The cosine and sine of each ring angle, the same for every ring of every frame.
struct RingAngles {
    float cos[kRingPoints];
    float sin[kRingPoints];
};

RingAngles make_ring_angles() {
    RingAngles angles{};
    for (int j = 0; j < kRingPoints; ++j) {
        const float theta = j * kRingStep;
        angles.cos[j] = std::cos(theta);
        angles.sin[j] = std::sin(theta);
    }
    return angles;
}

const RingAngles kRingAngles = make_ring_angles();

} // namespace

Vec3 knot_point(int p, int q, float s, float height_scale) {
    // r stays within 0.5..1.5, so the curve never touches the vertical axis.
    const double r = (std::sin(q * static_cast<double>(s)) + 2.0) * 0.5;
    const double longitude = p * static_cast<double>(s);
    return Vec3{static_cast<float>(r * std::cos(longitude)),
                static_cast<float>(height_scale * r * std::cos(q * static_cast<double>(s))),
                static_cast<float>(r * std::sin(longitude))};
}

void tube_ring(Vec3 centre, Vec3 ahead, float ring_radius, RingBuffer& out) {
    const Vec3 chord = sub(ahead, centre);
    // Close to twice the centre, so it points away from the origin. If chord is zero or in line
    // with it, across is zero and unit divides by zero.
    const Vec3 sum = add(ahead, centre);
    const Vec3 across = cross(chord, sum);     // normal to the plane of origin, centre, ahead
    const Vec3 outward = cross(across, chord); // in that plane, at right angles to the chord
    const Vec3 u = unit(across);
    const Vec3 v = unit(outward);
    for (int j = 0; j < kRingPoints; ++j) {
        const float along_v = ring_radius * kRingAngles.cos[j];
        const float along_u = ring_radius * kRingAngles.sin[j];
        // Each offset has length ring_radius, not 1, so as a normal it relies on GL to normalize
        // it.
        out.offset[j] = Vec3{along_v * v.x + along_u * u.x, along_v * v.y + along_u * u.y,
                             along_v * v.z + along_u * u.z};
    }
}

float wobble_radius(float base_radius, float s, int wobble_freq, float phase, float wobble_speed,
                    int wobble_enabled) {
    if (!wobble_enabled) {
        return base_radius;
    }
    const double ks = wobble_freq * static_cast<double>(s);
    const double ripple =
        std::sin(ks + phase) * std::sin(2.0 * ks + static_cast<double>(wobble_speed) * phase);
    // ripple stays within -1..1, so a base of 0.1 gives 0.075..0.125.
    return static_cast<float>(base_radius * (1.0 + kWobbleDepth * ripple));
}
