// The per-frame work of the core allocates nothing. This executable counts every call of
// the C library's allocator (C++'s operator new ends there too) while it runs the
// frames, so it cannot share a process with a sanitizer's allocator.
#include <gtest/gtest.h>

#include <cstddef>

#include "app/fps.h"
#include "app/frame_loop.h"
#include "knot/knot_params.h"
#include "knot/tube.h"
#include "stage/fade.h"

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);

namespace {
int g_counting = 0;
long g_allocations = 0;
void count() {
    g_allocations += g_counting;
}
} // namespace

extern "C" void* malloc(std::size_t size) {
    count();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
    count();
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* old, std::size_t size) {
    count();
    return __libc_realloc(old, size);
}
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) {
    count();
    return __libc_memalign(alignment, size);
}

namespace {

// Sums the stream so that none of it is optimised away.
struct SummingSink {
    double sum = 0;
    void begin_strip() {}
    void normal(const Vec3& n) { sum += n.x; }
    void vertex(const Vec3& v) { sum += v.y; }
    void end_strip() {}
};

TEST(FrameWork, AllocatesNothing) {
    Rng rng = seed_random(42);
    KnotParams knot = draw_knot(rng);
    DemoState demo = kInitialDemoState;
    LoopState loop = start_loop(1000);
    SummingSink sink;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    const SDLKey keys[] = {SDLK_w, SDLK_o, SDLK_SPACE, SDLK_x};
    std::uint32_t ticks = 1000;
    int knots = 0;

    g_counting = 1;
    for (int frame = 0; frame < 400; ++frame) {
        ticks += 7 + frame % 50; // frames of 7 to 56 ms: several whole knot cycles
        const FrameClock clock = tick_clock(loop, ticks);
        key.key.keysym.sym = keys[frame % 4];
        apply_event(key, loop, demo);
        demo.backdrop_colour =
            fade_toward(demo.backdrop_colour, knot.colour, loop.fade_timer, clock.delta_ms);
        if (advance_drop(loop.drop, clock.delta_ms).knot_ended) {
            knot = draw_knot(rng);
            ++knots;
        }
        const TubeShape shape{knot.p,
                              knot.q,
                              knot.height_scale,
                              knot.radius,
                              knot.wobble_freq,
                              knot.wobble_speed,
                              demo.wobble_enabled,
                              wobble_phase(clock.elapsed_ms),
                              kDemoConfig.look_ahead};
        stream_tube(shape, sink);
        sink.sum += spin_degrees(clock.spin_ms);
        if (count_frame(loop.fps, clock.delta_ms).ready) {
            sink.sum += format_caption(knot.p, knot.q, demo.measured_fps).text[0];
        }
    }
    g_counting = 0;

    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(knots, 1); // the frames went through whole knot cycles
    EXPECT_NE(sink.sum, 0.0);
}

} // namespace
