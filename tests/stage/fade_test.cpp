#include "stage/fade.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Rgb kTarget{0.8f, 0.5f, 0.2f};

// Counts the steps a frame takes by fading from 1 toward 0 on the red channel.
int steps_taken(int fade_timer, int delta_ms) {
    Rgb colour{1.0f, 1.0f, 1.0f};
    int steps = 0;
    Rgb next = fade_toward(colour, Rgb{0, 0, 0}, fade_timer, delta_ms);
    while (colour.r > next.r + 1e-9f) {
        colour.r *= kFadeKeep;
        ++steps;
    }
    return steps;
}

TEST(FadeToward, StepsOncePerTenMilliseconds) {
    struct Case {
        int timer, delta, steps, timer_after;
    };
    const Case cases[] = {
        {10, 0, 0, 10}, // the first frame, usually 0 ms: no step
        {10, 10, 0, 0}, // the timer reaches 0 but does not go below
        {10, 11, 1, 9},    {0, 1, 1, 9},
        {5, 1000, 100, 5}, // a one-second frame makes 100 steps at once
        {0, 1000, 100, 0}, {3, 25, 3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "timer " << c.timer << " delta " << c.delta);
        int timer = c.timer;
        fade_toward(kTarget, kTarget, timer, c.delta);
        EXPECT_EQ(timer, c.timer_after);
        EXPECT_EQ(steps_taken(c.timer, c.delta), c.steps);
    }
}

TEST(FadeToward, CoversOnePercentOfTheDistancePerStep) {
    int timer = 0;
    const Rgb start{0.0f, 0.0f, 0.0f};
    const Rgb after_one = fade_toward(start, kTarget, timer, 10);
    EXPECT_FLOAT_EQ(after_one.r, 0.008f);
    EXPECT_FLOAT_EQ(after_one.g, 0.005f);
    EXPECT_FLOAT_EQ(after_one.b, 0.002f);
    timer = 0;
    const Rgb after_second = fade_toward(start, kTarget, timer, 1000);
    const double left = std::pow(0.99, 100); // about 37 % of the distance remains
    EXPECT_NEAR(after_second.r, 0.8 * (1 - left), 1e-5);
    EXPECT_NEAR(after_second.g, 0.5 * (1 - left), 1e-5);
    EXPECT_NEAR(after_second.b, 0.2 * (1 - left), 1e-5);
}

TEST(FadeToward, TimerStaysWithinOneStepOverAnyRunOfFrames) {
    int timer = kInitialFadeTimer;
    Rgb colour{0, 0, 0};
    unsigned seed = 1;
    for (int frame = 0; frame < 10000; ++frame) {
        seed = seed * 1103515245u + 12345u;
        const int delta = frame == 0 ? 0 : int(seed >> 16) % 40;
        colour = fade_toward(colour, kTarget, timer, delta);
        ASSERT_GE(timer, 0);
        ASSERT_LE(timer, frame == 0 ? 10 : 9);
    }
    EXPECT_NEAR(colour.r, kTarget.r, 1e-5); // and the colour has arrived
}

TEST(BackdropDiffuse, IsAThirdOfTheColour) {
    const Rgb diffuse = backdrop_diffuse(Rgb{0.9f, 0.3f, 0.0f});
    EXPECT_EQ(diffuse.r, 0.9f * 0.33333334f);
    EXPECT_EQ(diffuse.g, 0.3f * 0.33333334f);
    EXPECT_EQ(diffuse.b, 0.0f);
}

} // namespace
