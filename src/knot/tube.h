// The knot tube: the (p,q) torus-knot curve, the rings of offsets around it, the
// rippling radius, and the stream of normals and vertices that draws it.
//
// The stream goes to a compile-time sink, so the real build hands it straight to GL
// and a test can record exactly the same stream:
//
//   struct Sink {
//       void begin_strip();          // one quad strip begins
//       void normal(const Vec3& n);  // the normal of the next vertex
//       void vertex(const Vec3& v);  // a vertex
//       void end_strip();            // the strip ends
//   };
#pragma once

#include "common/types.h"
#include "common/vec3.h"

inline constexpr int kRingPoints = 32;     // points around each ring
inline constexpr int kTubeStrips = 512;    // bands along the curve, one quad strip each
inline constexpr float kFullTurn = 6.283f; // radians, as drawn
inline constexpr float kRingStep = kFullTurn / kRingPoints;  // 0.19634375 radians
inline constexpr float kCurveStep = kFullTurn / kTubeStrips; // 0.012271484375
static_assert(kRingStep == 0.19634375f && kCurveStep == 0.012271484375f,
              "the steps divide the drawn full turn exactly");
inline constexpr float kWobbleDepth = 0.25f; // radius swings by ±25 %

// One ring's offsets from its centre on the curve; each is also its vertex's normal.
struct RingBuffer {
    Vec3 offset[kRingPoints];
};

// Everything one frame's tube depends on.
struct TubeShape {
    int p, q;
    float height_scale;
    float radius; // base tube radius
    int wobble_freq;
    float wobble_speed;
    int wobble_enabled; // 0: constant radius
    float phase;        // wobble phase, radians
    float look_ahead;   // curve-parameter step to the point that orients a ring
};

// The curve point at parameter s (radians): radius (sin(q s) + 2) / 2 from the vertical
// axis at longitude p s, height height_scale * radius * cos(q s).
Vec3 knot_point(int p, int q, float s, float height_scale);

// Fills out with the ring of radius ring_radius around centre, its plane at right angles
// to the chord toward ahead. Point 0 faces away from the origin and the points run
// counter-clockwise about the direction of travel.
void tube_ring(Vec3 centre, Vec3 ahead, float ring_radius, RingBuffer& out);

// The tube radius at curve parameter s: base_radius when the wobble is off, else
// base_radius * (1 + 0.25 sin(k s + t) sin(2 k s + w t)) for k = wobble_freq, t = phase,
// w = wobble_speed.
float wobble_radius(float base_radius, float s, int wobble_freq, float phase, float wobble_speed,
                    int wobble_enabled);

// The curve parameter of ring i, 0..512; ring 512 is ring 0 again, exactly.
inline float ring_parameter(int i) {
    return i == kTubeStrips ? 0.0f : i * kCurveStep;
}

// The ring centred on the curve at s, with its offsets.
inline Vec3 make_ring(const TubeShape& shape, float s, RingBuffer& out) {
    const Vec3 centre = knot_point(shape.p, shape.q, s, shape.height_scale);
    const Vec3 ahead = knot_point(shape.p, shape.q, s + shape.look_ahead, shape.height_scale);
    const float ring_radius = wobble_radius(shape.radius, s, shape.wobble_freq, shape.phase,
                                            shape.wobble_speed, shape.wobble_enabled);
    tube_ring(centre, ahead, ring_radius, out);
    return centre;
}

// Streams the whole tube: 512 quad strips of 33 vertex pairs, the current ring's vertex
// first in each pair, the 33rd pair repeating the first to close the band.
template <class Sink>
void stream_tube(const TubeShape& shape, Sink& sink) {
    RingBuffer rings[2];
    RingBuffer* previous = &rings[0];
    RingBuffer* current = &rings[1];
    Vec3 previous_centre = make_ring(shape, ring_parameter(0), *previous);
    for (int i = 1; i <= kTubeStrips; ++i) {
        const Vec3 centre = make_ring(shape, ring_parameter(i), *current);
        sink.begin_strip();
        for (int j = 0; j <= kRingPoints; ++j) {
            const int m = j % kRingPoints;
            sink.normal(current->offset[m]);
            sink.vertex(add(current->offset[m], centre));
            sink.normal(previous->offset[m]);
            sink.vertex(add(previous->offset[m], previous_centre));
        }
        sink.end_strip();
        RingBuffer* spent = previous;
        previous = current;
        current = spent;
        previous_centre = centre;
    }
}
