#include "app/fps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* name;
    std::vector<int> deltas; // the window's frames; only the last may close it
    float fps;
};

// frames - 1 frames of first_ms each, then one frame that brings the total to total_ms.
std::vector<int> frames_over(int frames, int first_ms, int total_ms) {
    std::vector<int> deltas(frames - 1, first_ms);
    deltas.push_back(total_ms - (frames - 1) * first_ms);
    return deltas;
}

TEST(CountFrame, ClosesAWindowOnceASecondHasGathered) {
    const Case cases[] = {
        {"60 frames in 1000 ms", frames_over(60, 16, 1000), 60.0f},
        {"60 frames in 1200 ms", frames_over(60, 16, 1200), 50.0f},
        {"one frame of four seconds", {4000}, 0.25f},
        {"a first frame of 0 ms counts", {0, 500, 500}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int>& deltas = c.deltas;
        FpsMeter meter = kInitialFpsMeter;
        for (std::size_t i = 0; i + 1 < deltas.size(); ++i) {
            ASSERT_FALSE(count_frame(meter, deltas[i]).ready) << "frame " << i;
        }
        const FpsReading reading = count_frame(meter, deltas.back());
        EXPECT_TRUE(reading.ready);
        EXPECT_FLOAT_EQ(reading.fps, c.fps);
        EXPECT_EQ(meter.frame_count, 0);
        EXPECT_EQ(meter.window_ms, 0);
    }
}

TEST(CountFrame, DropsTheOvershootOfAWindow) {
    FpsMeter meter = kInitialFpsMeter;
    count_frame(meter, 999);
    EXPECT_FALSE(count_frame(meter, 0).ready);  // 999 ms is not yet a second
    EXPECT_TRUE(count_frame(meter, 700).ready); // 1699 ms: the 699 beyond are dropped
    EXPECT_FALSE(count_frame(meter, 999).ready);
    const FpsReading next = count_frame(meter, 1);
    EXPECT_TRUE(next.ready);
    EXPECT_FLOAT_EQ(next.fps, 2.0f);
}

} // namespace
