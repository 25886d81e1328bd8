// The demo's frame allocates nothing. This executable counts every call of the C
// library's allocator (C++'s operator new ends there too) while it runs the demo's own
// frame against a backend that only sums what it is sent, so it cannot share a process
// with a sanitizer's allocator.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "app/frame_gl.h"
#include "common/backend_calls.h"
#include "common/globals.h"
#include "knot/knot_gl.h"
#include "tools/backend_kinds.h"
#include "tools/sdl_events.h"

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

// A backend that feeds the frame a clock and one key a frame, and sums what the frame
// sends, so that none of it is optimised away. Made from the list of the backend's calls.
struct SummingGl {
    OMBRIVEL_TEST_KINDS;

    std::uint32_t ticks = 1000;
    int key_waiting = 0; // 1 until the frame has polled this frame's key
    SDLKey key = SDLK_UNKNOWN;
    double sum = 0;

#define OMBRIVEL_SUM_GL_CALL(method, entry, parameters, arguments)                                 \
    void method parameters {                                                                       \
        sum += sum_of(std::make_tuple arguments);                                                  \
    }
    OMBRIVEL_GL_CALLS(OMBRIVEL_SUM_GL_CALL)
#undef OMBRIVEL_SUM_GL_CALL

    std::uint32_t get_ticks() {
        return ticks;
    }
    int poll_event(SDL_Event& event) {
        event = key_down(key);
        const int waiting = key_waiting;
        key_waiting = 0;
        return waiting;
    }
    void perspective(Double fovy, Double aspect, Double z_near, Double z_far) {
        sum += sum_of(std::make_tuple(fovy, aspect, z_near, z_far));
    }
    void swap_buffers() {
        sum += 1;
    }
    void set_caption(const char* text) {
        sum += text[0];
    }
};

int same_knot(const KnotParams& a, const KnotParams& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(FrameWork, AllocatesNothing) {
    SummingGl gl;
    seed_knots(42);
    new_knot(gl);
    g_demo = kInitialDemoState;
    LoopState loop = start_loop(gl.ticks);
    const SDLKey keys[] = {SDLK_w, SDLK_o, SDLK_SPACE, SDLK_x};
    int knots = 0;

    g_counting = 1;
    for (int frame = 0; frame < 400; ++frame) {
        gl.ticks += 7 + frame % 50; // frames of 7 to 56 ms: several whole knot cycles
        gl.key = keys[frame % 4];
        gl.key_waiting = 1;
        const KnotParams before = g_knot;
        run_frame(gl, loop);
        knots += !same_knot(before, g_knot);
    }
    g_counting = 0;

    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(knots, 1); // the frames went through whole knot cycles
    EXPECT_NE(gl.sum, 0.0);
}

} // namespace
