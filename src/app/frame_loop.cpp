#include "app/frame_loop.h"

#include "stage/fade.h"

LoopState start_loop(std::uint32_t start_ticks) {
    return LoopState{
        1, start_ticks, 0, 0, 0, kInitialFadeTimer, kInitialDropCycle, kInitialFpsMeter};
}

FrameClock tick_clock(LoopState& loop, std::uint32_t now_ticks) {
    const std::uint32_t elapsed_ms = now_ticks - loop.start_ticks;
    const auto delta_ms = static_cast<std::int32_t>(elapsed_ms - loop.prev_elapsed_ms);
    loop.prev_elapsed_ms = elapsed_ms;
    loop.spin_ms = (loop.spin_ms + static_cast<std::uint32_t>(delta_ms)) % kSpinPeriodMs;
    return FrameClock{elapsed_ms, delta_ms, loop.spin_ms};
}

int apply_event(const SDL_Event& event, LoopState& loop, DemoState& demo) {
    if (event.type == SDL_QUIT) {
        loop.running = 0;
        return 0;
    }
    if (event.type != SDL_KEYDOWN) {
        return 0;
    }
    switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
        loop.running = 0;
        return 0;
    case SDLK_SPACE:
        skip_hold(loop.drop);
        return 0;
    case SDLK_w:
        loop.wireframe = !loop.wireframe;
        return 1;
    case SDLK_o:
        demo.wobble_enabled = !demo.wobble_enabled;
        return 0;
    default:
        return 0;
    }
}

float spin_degrees(std::uint32_t spin_ms) {
    return static_cast<float>(spin_ms) * kSpinDegreesPerMs;
}

float wobble_phase(std::uint32_t elapsed_ms) {
    return static_cast<float>(elapsed_ms) * kWobbleRadiansPerMs;
}
