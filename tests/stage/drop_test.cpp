/*
 * Runs the drop cycle on scripted frame times and checks the phase, timer and offset it leaves.
 * One table gives each case a starting state and carries a single cycle through its frames, so a
 * later row builds on the one before. A second test runs from the initial state until a knot ends
 * and bounds the total time.
 */
#include "stage/drop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr DropPhase E = DropPhase::Entering;
constexpr DropPhase H = DropPhase::Holding;
constexpr DropPhase L = DropPhase::Leaving;
constexpr float kNone = 99.0f; // no translation this frame

// One frame: Space presses handled before it, its delta, and what it must leave.
struct Frame {
    int spaces;
    int delta_ms;
    DropPhase phase;
    // Milliseconds left in the phase after the frame, counting down.
    int timer;
    float offset; // kNone when the knot is not moved
    int knot_ended;
};

struct Case {
    const char* name;
    DropCycle start;
    std::vector<Frame> frames;
};

// Entering offsets are the time left times 0.008 (150 gives 1.2); leaving offsets are the time
// spent times -0.008 (250 of 500 gives -2.0).
const Case kCases[] = {
    {"entering slides down", {E, 250}, {{0, 0, E, 250, 2.0f, 0}, {0, 100, E, 150, 1.2f, 0}}},
    {"entering ends into holding in its last frame", {E, 10}, {{0, 10, H, 5000, 0.0f, 0}}},
    {"a long frame drops the excess",
     {E, 250},
     {{0, 1000, H, 5000, 0.0f, 0}, {0, 16, H, 4984, kNone, 0}}},
    {"holding ends into leaving in the same frame", {H, 1}, {{0, 1, L, 500, 0.0f, 0}}},
    {"holding does not move the knot", {H, 5000}, {{0, 4999, H, 1, kNone, 0}}},
    {"space while holding", {H, 3000}, {{1, 16, L, 500, 0.0f, 0}, {0, 250, L, 250, -2.0f, 0}}},
    {"two spaces act as one", {H, 3000}, {{2, 16, L, 500, 0.0f, 0}}},
    {"space while entering is ignored", {E, 200}, {{1, 10, E, 190, 1.52f, 0}}},
    {"space as entering ends is ignored",
     {E, 10},
     {{1, 10, H, 5000, 0.0f, 0}, {0, 16, H, 4984, kNone, 0}}},
    {"space while leaving is ignored", {L, 300}, {{1, 50, L, 250, -2.0f, 0}}},
    {"leaving ends with the new knot below the view",
     {L, 100},
     {{0, 100, E, 250, -4.0f, 1}, {0, 10, E, 240, 1.92f, 0}}},
    {"a long frame ends leaving without carrying over", {L, 500}, {{0, 5000, E, 250, -4.0f, 1}}},
};

TEST(DropCycle, FrameSequences) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DropCycle cycle = c.start;
        for (const Frame& f : c.frames) {
            // Presses come before the advance, so one made while holding shows in the same frame,
            // with leaving still at its full 500.
            for (int i = 0; i < f.spaces; ++i) {
                skip_hold(cycle);
            }
            const DropFrame frame = advance_drop(cycle, f.delta_ms);
            EXPECT_EQ(cycle.phase, f.phase);
            EXPECT_EQ(cycle.phase_timer, f.timer);
            // Exact comparison works because kNone is copied into the row, never computed.
            EXPECT_EQ(frame.translated, f.offset != kNone);
            if (f.offset != kNone) {
                EXPECT_FLOAT_EQ(frame.offset, f.offset);
            }
            EXPECT_EQ(frame.knot_ended, f.knot_ended);
        }
    }
}

TEST(DropCycle, AWholeCycleLastsItsThreePhasesPlusOvershoot) {
    DropCycle cycle = kInitialDropCycle;
    int elapsed = 0;
    int frames = 0;
    while (!advance_drop(cycle, frames == 0 ? 0 : 16).knot_ended) {
        elapsed += frames == 0 ? 0 : 16;
        ++frames;
        ASSERT_LT(frames, 1000);
    }
    // The frame that ends the knot leaves the loop before its time is added.
    elapsed += 16;
    EXPECT_GE(elapsed, 250 + 5000 + 500);
    // Each phase rounds up to whole frames: 256 + 5008 + 512 = 5776 ms.
    EXPECT_LE(elapsed, 250 + 5000 + 500 + 3 * 16);
    EXPECT_EQ(cycle.phase, DropPhase::Entering);
    EXPECT_EQ(cycle.phase_timer, 250);
}

} // namespace
