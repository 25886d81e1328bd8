/*
 * Puts a frame of direct SDL and GL calls around the knot. The caller runs begin_frame, spin_knot,
 * its own drawing and end_frame, handing on the clock that begin_frame returned.
 */
#include "app/frame_sdl.h"

#include <GL/gl.h>
#include <SDL.h>

#include "app/fps_sdl.h"
#include "app/window_wait.h"
#include "common/globals.h"
#include "stage/stage_gl.h"

namespace {

void pump_events(LoopState& loop) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (apply_event(event, loop, g_demo)) {
            glPolygonMode(GL_FRONT, loop.wireframe ? GL_LINE : GL_FILL);
        }
    }
    // Asked once the queue is empty, so a signal ends the loop even when no event arrived.
    if (stop_requested()) {
        loop.running = 0; // SIGTERM or SIGINT: as a quit event
    }
}

} // namespace

FrameClock begin_frame(LoopState& loop) {
    const FrameClock clock = tick_clock(loop, SDL_GetTicks());
    pump_events(loop);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -kCameraDistance);
    stage_step(clock.delta_ms, loop.fade_timer);
    return clock;
}

void spin_knot(const FrameClock& clock) {
    // GL applies the later rotation to the vertices first, so the knot turns about its own axis
    // and that axis is then tilted.
    glRotatef(kTiltDegrees, 1.0f, 0.0f, 0.0f);
    glRotatef(spin_degrees(clock.spin_ms), 0.0f, 1.0f, 0.0f);
}

void end_frame(LoopState& loop, const FrameClock& clock) {
    SDL_GL_SwapBuffers();
    fps_step(clock.delta_ms, loop.fps);
}
