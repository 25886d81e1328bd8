// Start-up, the frame loop and shutdown: the only place that wires SDL, GL and the
// demo's parts together.
#include <GL/gl.h>
#include <SDL.h>

#include "app/fps_sdl.h"
#include "app/frame_loop.h"
#include "app/startup_sdl.h"
#include "common/globals.h"
#include "knot/tube_gl.h"
#include "stage/drop_gl.h"
#include "stage/stage_gl.h"

namespace {

// Drains SDL's event queue into the loop state, re-sending the polygon mode on W.
void pump_events(LoopState& loop) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (apply_event(event, loop, g_demo)) {
            glPolygonMode(GL_FRONT, loop.wireframe ? GL_LINE : GL_FILL);
        }
    }
}

void run_frame(LoopState& loop) {
    const FrameClock clock = tick_clock(loop, SDL_GetTicks());
    pump_events(loop);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -kCameraDistance);
    stage_step(clock.delta_ms, loop.fade_timer);
    drop_step(clock.delta_ms, loop.drop);
    glRotatef(kTiltDegrees, 1.0f, 0.0f, 0.0f);
    glRotatef(spin_degrees(clock.spin_ms), 0.0f, 1.0f, 0.0f);
    draw_tube(g_knot.p, g_knot.q, g_knot.height_scale, g_knot.radius, g_knot.wobble_freq,
              wobble_phase(clock.elapsed_ms));
    SDL_GL_SwapBuffers();
    fps_step(clock.delta_ms, loop.fps);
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
