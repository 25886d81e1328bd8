/*
 * Checks the frame loop's state without a window: queued key and quit events go through
 * pump_events into a recording backend, and tick_clock is fed hand-picked tick values. The event
 * cases compare the loop, the global g_demo and the GL calls sent, so all three start anew for
 * each case. The clock tests instead carry one LoopState through successive ticks, because a delta
 * depends on the tick before.
 */
#include "app/frame_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_gl.h"
#include "common/globals.h"
#include "tools/dump_gl.h"
#include "tools/sdl_events.h"

namespace {

struct Case {
    const char* name;
    std::vector<SDL_Event> events; // one frame's queue
    int running, wireframe, wobble_enabled, phase_timer;
    Lines sent; // what GL is sent
};

TEST(PumpEvents, OneFramesQueue) {
    const SDLKey w = SDLK_w;
    const std::string line = "glPolygonMode(face = GL_FRONT, mode = GL_LINE)";
    const std::string fill = "glPolygonMode(face = GL_FRONT, mode = GL_FILL)";
    const Case cases[] = {
        {"nothing", {}, 1, 0, 1, 5000, {}},
        {"W", {key_down(w)}, 1, 1, 1, 5000, {line}},
        {"two W presses", {key_down(w), key_up(w), key_down(w)}, 1, 0, 1, 5000, {line, fill}},
        {"Shift+W", {key_down(w, KMOD_LSHIFT)}, 1, 1, 1, 5000, {line}},
        {"W released only", {key_up(w)}, 1, 0, 1, 5000, {}},
        {"O", {key_down(SDLK_o)}, 1, 0, 0, 5000, {}},
        {"Shift+O twice",
         {key_down(SDLK_o, KMOD_RSHIFT), key_down(SDLK_o, KMOD_RSHIFT)},
         1,
         0,
         1,
         5000,
         {}},
        {"Space while holding", {key_down(SDLK_SPACE)}, 1, 0, 1, 0, {}},
        {"Esc", {key_down(SDLK_ESCAPE)}, 0, 0, 1, 5000, {}},
        {"window close and a key in one frame",
         {quit_request(), key_down(w)},
         0,
         1,
         1,
         5000,
         {line}},
        {"other keys", {key_down(SDLK_x), key_down(SDLK_q)}, 1, 0, 1, 5000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopState loop = start_loop(0);
        // start_loop begins in Entering, so the hold is set by hand; its 5000 ms let the Space
        // case show the timer cut to 0.
        loop.drop = DropCycle{.phase = DropPhase::Holding, .phase_timer = 5000};
        // g_demo is global: without this reset, the wobble switched off by the O case would carry
        // into the next one.
        g_demo = kInitialDemoState;
        Lines sent;
        DumpGl gl{&sent, 0, c.events};
        pump_events(gl, loop);
        EXPECT_EQ(loop.running, c.running);
        EXPECT_EQ(loop.wireframe, c.wireframe);
        EXPECT_EQ(g_demo.wobble_enabled, c.wobble_enabled);
        EXPECT_EQ(loop.drop.phase_timer, c.phase_timer);
        EXPECT_EQ(sent, c.sent);
    }
}

TEST(StartLoop, StartsEveryCounterAtItsInitialValue) {
    const LoopState loop = start_loop(1234);
    EXPECT_EQ(loop.running, 1);
    EXPECT_EQ(loop.start_ticks, 1234u);
    EXPECT_EQ(loop.wireframe, 0);
    EXPECT_EQ(loop.fade_timer, 10);
    EXPECT_EQ(loop.drop.phase, DropPhase::Entering);
    EXPECT_EQ(loop.drop.phase_timer, 250);
    EXPECT_EQ(loop.fps.frame_count, 0);
    EXPECT_EQ(loop.fps.window_ms, 0);
}

TEST(TickClock, MeasuresFromTheStartAndAcrossTheTickWrap) {
    struct Tick {
        std::uint32_t now;
        std::uint32_t elapsed;
        std::int32_t delta;
    };
    // The start lies 256 ms before the 32-bit wrap, so the last tick, 16, gives 256 + 16 = 272
    // (0x110) elapsed, and 272 - 21 = 251 (0xFB) since the tick before.
    LoopState loop = start_loop(0xFFFFFF00u);
    const Tick ticks[] = {
        {0xFFFFFF05u, 5, 5}, // the first frame's delta is the time since the start
        {0xFFFFFF15u, 0x15, 16},
        {0x00000010u, 0x110, 0xFB}, // SDL's counter wrapped
    };
    for (const Tick& t : ticks) {
        const FrameClock clock = tick_clock(loop, t.now);
        EXPECT_EQ(clock.elapsed_ms, t.elapsed);
        EXPECT_EQ(clock.delta_ms, t.delta);
        EXPECT_EQ(clock.spin_ms, t.elapsed % 14400);
    }
}

TEST(Spin, TurnsSmoothlyAcrossTheElapsedWrap) {
    LoopState loop = start_loop(0);
    // Elapsed time goes from 4294967280 to 16 between these two ticks. As 2^32 is no multiple of
    // 14400, a spin taken from elapsed time alone would jump here instead of advancing 0.8
    // degrees.
    tick_clock(loop, 0xFFFFFFF0u);
    const float before = spin_degrees(loop.spin_ms);
    const FrameClock clock = tick_clock(loop, 0x00000010u); // 32 ms later, elapsed wrapped
    EXPECT_NEAR(spin_degrees(clock.spin_ms) - before, 32 * 0.025f, 1e-4);
}

TEST(Spin, OneTurnEvery14400Milliseconds) {
    EXPECT_EQ(spin_degrees(0), 0.0f);
    EXPECT_EQ(spin_degrees(7200), 180.0f);
    // The last millisecond of a turn: 359.975 degrees, just short of the full circle.
    EXPECT_EQ(spin_degrees(14399), 14399 * 0.025f);
    EXPECT_EQ(wobble_phase(1000), 2.0f);
}

} // namespace
