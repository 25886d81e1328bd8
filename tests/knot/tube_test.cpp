/*
 * Checks the knot's tube from single points up to the whole stream. A curve point, one ring and
 * the wobbled radius are first tried alone, mostly on values worked out by hand. The stream tests
 * then run stream_tube into a RecordingSink and read the strips back by index, for order, closure,
 * distance from the curve and winding. The same recording also has to equal, bit for bit, the one
 * that reference::stream_tube makes.
 */
#include "knot/tube.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/vec3.h"
#include "knot/recording_sink.h"
#include "knot/tube_reference.h"

namespace {

double dot(Vec3 a, Vec3 b) {
    // Widened to double so that the checks add next to no rounding of their own to the float
    // values they measure.
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}
double length(Vec3 v) {
    return std::sqrt(dot(v, v));
}
// Stricter than comparing floats: 0.0 and -0.0 differ here, though == takes them as equal.
bool same_bits(Vec3 a, Vec3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Fixes the height scale at 0.5, the base radius at 0.1 and the wobble speed at 1.9. The
// constant-radius test near the end relies on that 0.1.
TubeShape shape_of(int p, int q, int wobble_freq, int wobble_enabled, float phase) {
    return TubeShape{p, q, 0.5f, 0.1f, wobble_freq, 1.9f, wobble_enabled, phase, 0.01f};
}

RecordingSink record(const TubeShape& shape) {
    RecordingSink sink;
    stream_tube(shape, sink);
    return sink;
}

// Knots that cover the ranges: winding counts, common factors, wobble on and off.
const TubeShape kShapes[] = {
    shape_of(3, 5, 4, 1, 0.0f), shape_of(2, 4, 3, 1, 7.5f),  shape_of(8, 7, 8, 1, 1234.5f),
    shape_of(1, 2, 1, 0, 3.0f), shape_of(3, 6, 5, 1, 42.0f),
};

TEST(KnotPoint, LiesOnTheTorusKnot) {
    struct Case {
        int p, q;
        float s;
        Vec3 expected;
    };
    const double pi = 3.14159265358979;
    // In the second case q * s is 90°, so the sine is 1, r is largest and y is 0. In the third it
    // is 270°, the sine is -1 and r is smallest.
    const Case cases[] = {
        {3, 5, 0.0f, {1.0f, 0.5f, 0.0f}},
        {2, 3, float(pi / 6), {0.75f, 0.0f, 1.2990381f}},           // r = 1.5, longitude 60°
        {1, 2, float(3 * pi / 4), {-0.3535534f, 0.0f, 0.3535534f}}, // r = 0.5, longitude 135°
    };
    for (const Case& c : cases) {
        const Vec3 point = knot_point(c.p, c.q, c.s, 0.5f);
        EXPECT_NEAR(point.x, c.expected.x, 1e-6);
        EXPECT_NEAR(point.y, c.expected.y, 1e-6);
        EXPECT_NEAR(point.z, c.expected.z, 1e-6);
    }
    // At s = 0 the sines are exactly 0 and the cosines exactly 1, so nothing is rounded and the
    // bits can be compared.
    EXPECT_TRUE(same_bits(knot_point(7, 2, 0.0f, 0.45f), Vec3{1.0f, 0.45f, 0.0f}));
}

TEST(TubeRing, PointZeroFacesOutwardAndPointsTurnAboutTravel) {
    // Travel along +z at (1, 0, 0): point 0 points along +x, a quarter turn later +y.
    RingBuffer ring;
    tube_ring(Vec3{1, 0, 0}, Vec3{1, 0, 0.1f}, 0.1f, ring);
    EXPECT_TRUE(same_bits(ring.offset[0], Vec3{0.1f, 0, 0}));
    // Eight steps of 0.19634375 make 1.57075, about 0.000046 short of a quarter turn. At radius
    // 0.1 that leaves x near 0.0000046, hence the wider tolerance on this line.
    EXPECT_NEAR(ring.offset[8].x, 0.0f, 1e-5);
    EXPECT_NEAR(ring.offset[8].y, 0.1f, 1e-6);
    EXPECT_NEAR(ring.offset[8].z, 0.0f, 1e-6);
    for (const Vec3& offset : ring.offset) {
        EXPECT_NEAR(length(offset), 0.1, 1e-7);
        EXPECT_NEAR(offset.z, 0.0f, 1e-7); // at right angles to the chord
    }
}

TEST(WobbleRadius, StaysWithinAQuarterAndIsConstantWhenOff) {
    for (float phase : {0.0f, 1.0f, 77.7f}) {
        for (int k = 1; k <= 8; ++k) {
            for (int i = 0; i < 512; ++i) {
                const float s = i * kCurveStep;
                const float radius = wobble_radius(0.1f, s, k, phase, 2.0f, 1);
                // The wobble is a quarter of the base radius at most: 0.1 less or plus 0.025.
                ASSERT_GE(radius, 0.075f);
                ASSERT_LE(radius, 0.125f);
                ASSERT_EQ(wobble_radius(0.1f, s, k, phase, 2.0f, 0), 0.1f);
            }
        }
        // With s and phase both 0 the sines vanish, so even with the wobble on the base radius
        // comes back exactly.
        EXPECT_EQ(wobble_radius(0.11f, 0.0f, 3, 0.0f, 2.0f, 1), 0.11f);
    }
}

TEST(StreamTube, Sends512StripsOf33PairsInOrder) {
    const RecordingSink sink = record(kShapes[0]);
    EXPECT_EQ(sink.misplaced, 0);
    EXPECT_EQ(sink.open, 0);
    // The tests below index the strips by these counts: 512 strips, each of 33 pairs or 66
    // vertices.
    ASSERT_EQ(sink.strips.size(), 512u);
    for (const auto& strip : sink.strips) {
        ASSERT_EQ(strip.size(), 66u);
    }
}

// Strip i (0-based) joins ring i+1, first in each pair, to ring i, second.
Vec3 ring_offset(const RecordingSink& sink, int ring, int point) {
    // Ring 0 comes first as the previous ring of strip 0, so it is read from the odd entries
    // there. Any later ring is the current one of the strip before its number: ring 5, point 3 is
    // strips[4][6].
    return ring == 0 ? sink.strips[0][2 * point + 1].normal
                     : sink.strips[ring - 1][2 * point].normal;
}

TEST(StreamTube, EachRingIsSentTwiceTheSameAndTheTubeCloses) {
    for (const TubeShape& shape : kShapes) {
        const RecordingSink sink = record(shape);
        for (int strip = 0; strip < 512; ++strip) {
            const auto& pairs = sink.strips[strip];
            // Half 0 is the current ring's vertex of a pair and half 1 the previous ring's;
            // entries 64 and 65 must equal 0 and 1.
            for (int half = 0; half < 2; ++half) { // the 33rd pair repeats the first
                ASSERT_TRUE(same_bits(pairs[64 + half].normal, pairs[half].normal));
                ASSERT_TRUE(same_bits(pairs[64 + half].position, pairs[half].position));
            }
            // Strip 0 has no strip before it to share a ring with.
            if (strip == 0) {
                continue;
            }
            for (int j = 0; j < 32; ++j) { // the current ring becomes the next previous
                ASSERT_TRUE(
                    same_bits(sink.strips[strip - 1][2 * j].position, pairs[2 * j + 1].position));
                ASSERT_TRUE(
                    same_bits(sink.strips[strip - 1][2 * j].normal, pairs[2 * j + 1].normal));
            }
        }
        for (int j = 0; j < 32; ++j) { // ring 512 is ring 0, bit for bit
            // Both rings are taken at s = 0, so an exact match is due; any difference would leave
            // a seam.
            ASSERT_TRUE(same_bits(ring_offset(sink, 512, j), ring_offset(sink, 0, j)));
            ASSERT_TRUE(
                same_bits(sink.strips[511][2 * j].position, sink.strips[0][2 * j + 1].position));
        }
    }
}

TEST(StreamTube, VerticesSitOnTheCurveAtTheRingRadius) {
    for (const TubeShape& shape : kShapes) {
        const RecordingSink sink = record(shape);
        for (int ring = 0; ring <= 512; ++ring) {
            const float s = ring_parameter(ring);
            const Vec3 centre = knot_point(shape.p, shape.q, s, shape.height_scale);
            const float radius = wobble_radius(shape.radius, s, shape.wobble_freq, shape.phase,
                                               shape.wobble_speed, shape.wobble_enabled);
            const auto& strip = sink.strips[ring == 0 ? 0 : ring - 1];
            // Ring 0 sits in the odd entries of strip 0, every other ring in the even entries of
            // its own strip.
            const int first = ring == 0 ? 1 : 0;
            for (int j = 0; j < 32; ++j) {
                const TubeVertex& v = strip[2 * j + first];
                // The normals are sent as offsets from the centre, not scaled to length 1. Taking
                // one from its vertex must therefore give back the curve point, and its length
                // must be the ring's radius.
                ASSERT_NEAR(length(sub(sub(v.position, v.normal), centre)), 0.0, 1e-6);
                ASSERT_NEAR(length(v.normal), radius, 1e-6);
            }
            // Point 0 faces away from the origin.
            ASSERT_GT(dot(strip[first].normal, centre), 0.0) << "ring " << ring;
        }
    }
}

TEST(StreamTube, EveryQuadWindsCounterClockwiseSeenFromOutside) {
    for (const TubeShape& shape : kShapes) {
        const RecordingSink sink = record(shape);
        for (const auto& strip : sink.strips) {
            // 33 pairs bound 32 quads; the last, k = 31, reaches entry 65.
            for (int k = 0; k < 32; ++k) {
                // Quad k of a strip is v[2k], v[2k+1], v[2k+3], v[2k+2].
                const TubeVertex& a = strip[2 * k];
                const TubeVertex& b = strip[2 * k + 1];
                const TubeVertex& c = strip[2 * k + 3];
                // The cross product of the edges from a to b and from a to c points to the side
                // from which the corners run counter-clockwise. A positive dot product with the
                // outward normal puts that side outside the tube.
                const Vec3 facing = cross(sub(b.position, a.position), sub(c.position, a.position));
                ASSERT_GT(dot(facing, a.normal), 0.0);
            }
        }
    }
}

TEST(StreamTube, MatchesTheStraightforwardTranscriptionBitForBit) {
    for (const TubeShape& shape : kShapes) {
        const RecordingSink fast = record(shape);
        RecordingSink plain;
        reference::stream_tube(shape, plain);
        // Equal sizes are asserted first, here and for each strip, because the loops index both
        // recordings with the same counters.
        ASSERT_EQ(fast.strips.size(), plain.strips.size());
        for (std::size_t strip = 0; strip < fast.strips.size(); ++strip) {
            ASSERT_EQ(fast.strips[strip].size(), plain.strips[strip].size());
            for (std::size_t k = 0; k < fast.strips[strip].size(); ++k) {
                ASSERT_TRUE(same_bits(fast.strips[strip][k].normal, plain.strips[strip][k].normal))
                    << "strip " << strip << " vertex " << k;
                ASSERT_TRUE(
                    same_bits(fast.strips[strip][k].position, plain.strips[strip][k].position))
                    << "strip " << strip << " vertex " << k;
            }
        }
    }
}

TEST(StreamTube, WithTheWobbleOffTheRadiusIsConstant) {
    // Frequency 7 and phase 9 are not zero, so a wobble that ignored the switch would show in the
    // lengths.
    const RecordingSink sink = record(shape_of(5, 3, 7, 0, 9.0f));
    for (const auto& strip : sink.strips) {
        for (const TubeVertex& v : strip) {
            ASSERT_NEAR(length(v.normal), 0.1, 1e-7);
        }
    }
}

} // namespace
