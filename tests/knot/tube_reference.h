// The tube stream as a plain, unhurried transcription of its definition: every ring angle's
// sine and cosine taken afresh at every ring. The optimised stream must match it bit for bit.
// It keeps its own vector products, so that a fault in the shared ones shows as a mismatch.
#pragma once

#include <cmath>

#include "knot/tube.h"

namespace reference {

inline Vec3 curve(int p, int q, float s, float height_scale) {
    // The sine plus 2 lies between 1 and 3, so r runs from 0.5 to 1.5. The products stay in double
    // and each coordinate is rounded to float once; rounding earlier could change the last bits.
    const double r = (std::sin(q * static_cast<double>(s)) + 2.0) * 0.5;
    return Vec3{static_cast<float>(r * std::cos(p * static_cast<double>(s))),
                static_cast<float>(height_scale * r * std::cos(q * static_cast<double>(s))),
                static_cast<float>(r * std::sin(p * static_cast<double>(s)))};
}

inline Vec3 cross(Vec3 a, Vec3 b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Divides each component, since multiplying by a reciprocal could round differently. A zero vector
// gives NaN.
inline Vec3 unit(Vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return Vec3{v.x / length, v.y / length, v.z / length};
}

inline void ring(Vec3 p0, Vec3 p1, float radius, Vec3 (&out)[32]) {
    const Vec3 d{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
    const Vec3 s{p1.x + p0.x, p1.y + p0.y, p1.z + p0.z};
    // u is at right angles to the chord d and to s, which points away from the origin. Crossing
    // again with d leaves the part of s square to the chord, so v faces outward and point 0 lies
    // along it.
    const Vec3 u_raw = reference::cross(d, s);
    const Vec3 u = reference::unit(u_raw);
    const Vec3 v = reference::unit(reference::cross(u_raw, d));
    for (int j = 0; j < 32; ++j) {
        // The step is 6.283 / 32, slightly under a true 32nd of a turn.
        const float theta = j * 0.19634375f;
        const float a = radius * std::cos(theta);
        const float b = radius * std::sin(theta);
        out[j] = Vec3{a * v.x + b * u.x, a * v.y + b * u.y, a * v.z + b * u.z};
    }
}

inline float radius_at(const TubeShape& t, float s) {
    if (!t.wobble_enabled) {
        return t.radius;
    }
    // A whole wobble_freq makes both sines repeat after one turn of s. Their product stays within
    // 1 either way, so the radius keeps between 0.75 and 1.25 of its base.
    const double ks = t.wobble_freq * static_cast<double>(s);
    return static_cast<float>(
        t.radius * (1.0 + 0.25 * std::sin(ks + t.phase) *
                              std::sin(2.0 * ks + static_cast<double>(t.wobble_speed) * t.phase)));
}

template <class Sink>
void stream_tube(const TubeShape& t, Sink& sink) {
    Vec3 rings[2][32];
    int previous = 0;
    Vec3 previous_centre = curve(t.p, t.q, 0.0f, t.height_scale);
    ring(previous_centre, curve(t.p, t.q, 0.0f + 0.01f, t.height_scale), radius_at(t, 0.0f),
         rings[previous]);
    for (int i = 1; i <= 512; ++i) {
        // 512 steps reach 6.283, short of a full turn, so the last ring takes s = 0 itself and
        // closes the tube exactly.
        const float s = i < 512 ? i * 0.012271484375f : 0.0f;
        const Vec3 centre = curve(t.p, t.q, s, t.height_scale);
        ring(centre, curve(t.p, t.q, s + 0.01f, t.height_scale), radius_at(t, s),
             rings[1 - previous]);
        const Vec3* cur = rings[1 - previous];
        const Vec3* prev = rings[previous];
        sink.begin_strip();
        for (int j = 0; j <= 32; ++j) {
            // The 33rd pair repeats point 0 to close the strip around the tube.
            const int m = j % 32;
            sink.normal(cur[m]);
            sink.vertex(Vec3{cur[m].x + centre.x, cur[m].y + centre.y, cur[m].z + centre.z});
            sink.normal(prev[m]);
            sink.vertex(Vec3{prev[m].x + previous_centre.x, prev[m].y + previous_centre.y,
                             prev[m].z + previous_centre.z});
        }
        sink.end_strip();
        // Flipping the index turns the current ring into the previous one without copying; the
        // next pass overwrites the older.
        previous = 1 - previous;
        previous_centre = centre;
    }
}

} // namespace reference
