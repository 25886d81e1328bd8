#include "knot/knot_sdl.h"

#include <SDL.h>

#include "common/globals.h"
#include "knot/knot_params.h"

namespace {

Rng g_random{0};

} // namespace

void seed_knots(std::uint32_t seed) {
    g_random = seed_random(seed);
}

void new_knot() {
    g_knot = draw_knot(g_random);
    update_caption();
}

void update_caption() {
    const CaptionText caption = format_caption(g_knot.p, g_knot.q, g_demo.measured_fps);
    SDL_WM_SetCaption(caption.text, nullptr);
}
