/*
 * Holds the random source to its promises in two layers. The scalings are fed raw values directly,
 * with no generator: the top and bottom ones for the reals, the whole raw range for the integers.
 * The generator is then seeded and drawn from, for range, evenness and repeatability.
 */
#include "knot/random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct RealRange {
    float lo, hi;
};

// The four ranges the knot is drawn from.
const RealRange kKnotRanges[] = {{0.2f, 0.9f}, {0.4f, 0.6f}, {0.09f, 0.12f}, {1.8f, 2.1f}};

TEST(ScaleReal, ReachesBothEndsOfEveryKnotRange) {
    for (const RealRange& range : kKnotRanges) {
        SCOPED_TRACE(range.lo);
        EXPECT_EQ(scale_real(0, range.lo, range.hi), range.lo);
        EXPECT_EQ(scale_real(kRandomMax, range.lo, range.hi), range.hi);
        EXPECT_LT(scale_real(kRandomMax - 1, range.lo, range.hi), range.hi);
    }
}

TEST(ScaleInt, EachValueComesFromExactly4096RawValues) {
    std::array<int, 9> hits{};
    for (int raw = 0; raw <= kRandomMax; ++raw) {
        const int value = scale_int(raw, 1, 8);
        // Raw 4095 gives 1, 4096 gives 2 and 32767 gives 8. Checking first also keeps a stray
        // value from indexing outside hits.
        ASSERT_EQ(value, 1 + raw / 4096) << "raw " << raw;
        ++hits[value];
    }
    for (int value = 1; value <= 8; ++value) {
        EXPECT_EQ(hits[value], 4096) << "value " << value;
    }
}

TEST(RandomRaw, StaysIn15BitsAndSpreadsEvenly) {
    Rng rng = seed_random(12345);
    std::array<int, 8> buckets{};
    constexpr int kDraws = 8 * 32768;
    for (int i = 0; i < kDraws; ++i) {
        const int raw = random_raw(rng);
        ASSERT_GE(raw, 0);
        ASSERT_LE(raw, kRandomMax);
        ++buckets[raw / 4096];
    }
    for (int count : buckets) {
        // 262144 draws over 8 buckets make 32768 each, give or take 1638.
        EXPECT_NEAR(count, kDraws / 8, kDraws / 8 / 20); // within 5 %
    }
}

TEST(RandomRaw, OneSeedGivesOneSequence) {
    Rng a = seed_random(1766361600);
    Rng b = seed_random(1766361600);
    Rng other = seed_random(1766361601);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const int value = random_raw(a);
        EXPECT_EQ(value, random_raw(b));
        // Neighbouring seeds may agree by chance on at most nine of the 100 draws.
        differences += value != random_raw(other);
    }
    EXPECT_GT(differences, 90);
}

} // namespace
