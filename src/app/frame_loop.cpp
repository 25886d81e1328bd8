/*
 * Keeps the loop's clock and applies the key changes to its state, without calling SDL or GL.
 * start_loop comes first, then tick_clock once a frame, as each call measures from the one before.
 */
#include "app/frame_loop.h"

#include "stage/fade.h"

LoopState start_loop(std::uint32_t start_ticks) {
    return LoopState{.running = 1,
                     .start_ticks = start_ticks,
                     .prev_elapsed_ms = 0,
                     .spin_ms = 0,
                     .wireframe = 0,
                     .fade_timer = kInitialFadeTimer,
                     .drop = kInitialDropCycle,
                     .fps = kInitialFpsMeter};
}

FrameClock tick_clock(LoopState& loop, std::uint32_t now_ticks) {
    const std::uint32_t elapsed_ms = now_ticks - loop.start_ticks;
    // Unsigned subtraction survives the wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const auto delta_ms = static_cast<std::int32_t>(elapsed_ms - loop.prev_elapsed_ms);
    loop.prev_elapsed_ms = elapsed_ms;
    // 14390 plus 20 ms becomes 10. Reducing elapsed_ms instead would jump at the wrap, as 2^32 is
    // no multiple of 14400.
    loop.spin_ms = (loop.spin_ms + static_cast<std::uint32_t>(delta_ms)) % kSpinPeriodMs;
    return FrameClock{.elapsed_ms = elapsed_ms, .delta_ms = delta_ms, .spin_ms = loop.spin_ms};
}

void stop_loop(LoopState& loop, DemoState&) {
    loop.running = 0;
}

void end_rest(LoopState& loop, DemoState&) {
    skip_hold(loop.drop);
}

void flip_wireframe(LoopState& loop, DemoState&) {
    loop.wireframe = !loop.wireframe;
}

void flip_wobble(LoopState&, DemoState& demo) {
    demo.wobble_enabled = !demo.wobble_enabled;
}

float spin_degrees(std::uint32_t spin_ms) {
    return static_cast<float>(spin_ms) * kSpinDegreesPerMs;
}

float wobble_phase(std::uint32_t elapsed_ms) {
    return static_cast<float>(elapsed_ms) * kWobbleRadiansPerMs;
}
