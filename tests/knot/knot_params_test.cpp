#include "knot/knot_params.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void expect_in_range(float value, float lo, float hi) {
    EXPECT_GE(value, lo);
    EXPECT_LE(value, hi);
}

TEST(DrawKnot, EveryFieldStaysInRangeAndQDiffersFromP) {
    Rng rng = seed_random(7);
    for (int i = 0; i < 5000; ++i) {
        const KnotParams knot = draw_knot(rng);
        ASSERT_GE(knot.p, 1);
        ASSERT_LE(knot.p, 8);
        ASSERT_GE(knot.q, 1);
        ASSERT_LE(knot.q, 8);
        ASSERT_NE(knot.q, knot.p);
        ASSERT_GE(knot.wobble_freq, 1);
        ASSERT_LE(knot.wobble_freq, 8);
        expect_in_range(knot.colour.r, 0.2f, 0.9f);
        expect_in_range(knot.colour.g, 0.2f, 0.9f);
        expect_in_range(knot.colour.b, 0.2f, 0.9f);
        expect_in_range(knot.height_scale, 0.4f, 0.6f);
        expect_in_range(knot.radius, 0.09f, 0.12f);
        expect_in_range(knot.wobble_speed, 1.8f, 2.1f);
    }
}

// Draws the knot by hand from a copy of the generator, in the documented order.
KnotParams draw_by_hand(Rng rng) {
    KnotParams knot{};
    knot.p = scale_int(random_raw(rng), 1, 8);
    do {
        knot.q = scale_int(random_raw(rng), 1, 8);
    } while (knot.q == knot.p);
    knot.wobble_freq = scale_int(random_raw(rng), 1, 8);
    knot.colour.r = scale_real(random_raw(rng), 0.2f, 0.9f);
    knot.colour.g = scale_real(random_raw(rng), 0.2f, 0.9f);
    knot.colour.b = scale_real(random_raw(rng), 0.2f, 0.9f);
    knot.height_scale = scale_real(random_raw(rng), 0.4f, 0.6f);
    knot.radius = scale_real(random_raw(rng), 0.09f, 0.12f);
    knot.wobble_speed = scale_real(random_raw(rng), 1.8f, 2.1f);
    return knot;
}

TEST(DrawKnot, DrawsTheFieldsInTheirFixedOrder) {
    Rng rng = seed_random(99);
    for (int i = 0; i < 200; ++i) {
        const KnotParams expected = draw_by_hand(rng);
        const KnotParams knot = draw_knot(rng);
        ASSERT_EQ(std::memcmp(&knot, &expected, sizeof knot), 0) << "knot " << i;
    }
}

TEST(DrawKnot, ASeedPinsTheKnotSequence) {
    struct Pinned {
        int p, q, wobble_freq;
    };
    const Pinned expected[] = {{1, 6, 7}, {1, 8, 4}, {4, 8, 6}, {6, 5, 5}, {3, 4, 1}, {5, 3, 8}};
    Rng rng = seed_random(1767225660); // 2026-01-01 00:01:00 UTC
    Rng copy = rng;
    const KnotParams first = draw_knot(copy);
    EXPECT_FLOAT_EQ(first.colour.r, 0.601751745f);
    EXPECT_FLOAT_EQ(first.colour.g, 0.340525538f);
    EXPECT_FLOAT_EQ(first.colour.b, 0.876223028f);
    EXPECT_FLOAT_EQ(first.height_scale, 0.539292574f);
    EXPECT_FLOAT_EQ(first.radius, 0.0952104256f);
    EXPECT_FLOAT_EQ(first.wobble_speed, 1.8876369f);
    for (const Pinned& pinned : expected) {
        const KnotParams knot = draw_knot(rng);
        EXPECT_EQ(knot.p, pinned.p);
        EXPECT_EQ(knot.q, pinned.q);
        EXPECT_EQ(knot.wobble_freq, pinned.wobble_freq);
    }
}

// A start draws its first knot from the calendar second. Over a run of consecutive seconds
// the first knot takes every p and every q (1..8) as often as the later knots do, within
// sampling noise, not the same few for minutes on end.
TEST(DrawKnot, TheFirstKnotChangesWithEverySecondOfTheSeed) {
    constexpr int kSeconds = 8 * 200;
    constexpr std::uint32_t kFirst = 1767225660;
    for (int knot = 0; knot < 3; ++knot) {
        SCOPED_TRACE(knot);
        int p_hits[9] = {}, q_hits[9] = {}, p_changes = 0, previous_p = 0;
        for (std::uint32_t seed = kFirst; seed < kFirst + kSeconds; ++seed) {
            Rng rng = seed_random(seed);
            KnotParams drawn{};
            for (int i = 0; i <= knot; ++i) {
                drawn = draw_knot(rng);
            }
            ++p_hits[drawn.p];
            ++q_hits[drawn.q];
            p_changes += drawn.p != previous_p;
            previous_p = drawn.p;
        }
        for (int value = 1; value <= 8; ++value) {
            EXPECT_NEAR(p_hits[value], kSeconds / 8, kSeconds / 8 / 4) << "p = " << value;
            EXPECT_NEAR(q_hits[value], kSeconds / 8, kSeconds / 8 / 4) << "q = " << value;
        }
        // Independent draws repeat the previous p one time in eight.
        EXPECT_GT(p_changes, kSeconds * 3 / 4);
    }
}

struct CaptionCase {
    int p, q;
    float fps;
    const char* text;
};

TEST(FormatCaption, NamesTheKnotAndTheRate) {
    const CaptionCase cases[] = {
        {3, 5, 0.0f, "Ombrivel 4K P,Q-torus knot [3,5] - 0.00 fps"},
        {8, 7, 143.456f, "Ombrivel 4K P,Q-torus knot [8,7] - 143.46 fps"},
        {1, 2, 0.25f, "Ombrivel 4K P,Q-torus knot [1,2] - 0.25 fps"},
        // Far beyond any real rate: cut to the buffer, never past it.
        {8, 8, 1e30f, "Ombrivel 4K P,Q-torus knot [8,8] - 1000000015047466219876688855"},
    };
    for (const CaptionCase& c : cases) {
        EXPECT_STREQ(format_caption(c.p, c.q, c.fps).text, c.text);
    }
}

} // namespace

namespace {

// The window tests start the demo with the clock at 2026-01-01 00:01:00 UTC and tell a
// new knot by its caption: from each seed they can meet, the second knot must differ from
// the first in p or q.
TEST(DrawKnot, TheWindowTestSeedsChangeKnotOnTheFirstCycle) {
    for (std::uint32_t seed = 1767225660; seed < 1767225660 + 40; ++seed) {
        Rng rng = seed_random(seed);
        const KnotParams first = draw_knot(rng);
        const KnotParams second = draw_knot(rng);
        EXPECT_TRUE(first.p != second.p || first.q != second.q) << "seed " << seed;
    }
}

} // namespace
