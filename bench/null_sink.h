// A tube sink that keeps every normal and vertex alive and does nothing with them: the
// cost of producing the stream, without GL.
#pragma once

#include <benchmark/benchmark.h>

#include "knot/tube.h"

struct NullSink {
    void begin_strip() {}
    void normal(const Vec3& n) { benchmark::DoNotOptimize(n); }
    void vertex(const Vec3& v) { benchmark::DoNotOptimize(v); }
    void end_strip() {}
};

// The shape of one frame of a typical knot, its wobble phase moving with the frame.
inline TubeShape bench_shape(int frame) {
    return TubeShape{5, 2, 0.53f, 0.103f, 4, 2.03f, 1, frame * 16 * 0.002f, 0.01f};
}
