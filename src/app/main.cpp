// Start-up, the frame loop and shutdown: the only place that wires SDL, GL and the
// demo's parts together.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cstdio>
#include <ctime>

#include "app/frame_loop.h"
#include "common/globals.h"
#include "knot/knot_sdl.h"
#include "knot/tube_gl.h"
#include "stage/drop_gl.h"
#include "stage/stage_gl.h"

namespace {

constexpr double kFieldOfViewDegrees = 45.0; // vertical
constexpr float kNearPlane = 0.1f;
constexpr double kFarPlane = 1024.0;

// Brings up SDL and the double-buffered 1024 x 768 OpenGL window. On failure, says on
// stderr which step failed and why, and returns 0.
int open_window() {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "ombrivel4k: cannot initialise SDL: %s\n", SDL_GetError());
        return 0;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    if (SDL_SetVideoMode(kDemoConfig.width, kDemoConfig.height, 32,
                         SDL_HWSURFACE | SDL_OPENGL | SDL_ANYFORMAT | SDL_DOUBLEBUF) == nullptr) {
        std::fprintf(stderr, "ombrivel4k: cannot open the %dx%d OpenGL window: %s\n",
                     kDemoConfig.width, kDemoConfig.height, SDL_GetError());
        SDL_Quit();
        return 0;
    }
    return 1;
}

// The GL state that holds for the whole run. Everything else keeps GL's defaults:
// counter-clockwise front faces, back faces culled, depth test GL_LESS, black clear.
void init_gl_state() {
    glViewport(0, 0, kDemoConfig.width, kDemoConfig.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = static_cast<double>(kDemoConfig.width) / kDemoConfig.height;
    gluPerspective(kFieldOfViewDegrees, aspect, kNearPlane, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_NORMALIZE); // the tube's normals have the length of the ring radius
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

// Drains SDL's event queue into the loop state, re-sending the polygon mode on W.
void pump_events(LoopState& loop) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (apply_event(event, loop, g_demo)) {
            glPolygonMode(GL_FRONT, loop.wireframe ? GL_LINE : GL_FILL);
        }
    }
}

// Counts the frame and, when a measuring window closes, shows its rate.
void fps_step(int delta_ms, FpsMeter& meter) {
    const FpsReading reading = count_frame(meter, delta_ms);
    if (reading.ready) {
        g_demo.measured_fps = reading.fps;
        update_caption();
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
    seed_knots(static_cast<std::uint32_t>(std::time(nullptr)));
    if (!open_window()) {
        return 1;
    }
    init_gl_state();
    new_knot();
    LoopState loop = start_loop(SDL_GetTicks());
    do {
        run_frame(loop);
    } while (loop.running);
    SDL_Quit();
    return 0;
}
