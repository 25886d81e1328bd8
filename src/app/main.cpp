// Start-up, the frame loop and shutdown: the only place that wires SDL, GL and the
// demo's parts together.
#include <SDL.h>

#include "app/frame_sdl.h"
#include "app/startup_sdl.h"
#include "common/globals.h"
#include "knot/tube_gl.h"
#include "stage/drop_gl.h"

namespace {

void run_frame(LoopState& loop) {
    const FrameClock clock = begin_frame(loop);
    drop_step(clock.delta_ms, loop.drop);
    spin_knot(clock);
    draw_tube(g_knot.p, g_knot.q, g_knot.height_scale, g_knot.radius, g_knot.wobble_freq,
              wobble_phase(clock.elapsed_ms));
    end_frame(loop, clock);
}

} // namespace

int main(int, char**) {
    if (!start_up()) {
        return 1;
    }
    LoopState loop = start_loop(SDL_GetTicks());
    do {
        run_frame(loop);
    } while (loop.running);
    SDL_Quit();
    return 0;
}
