// One whole frame of the demo, in order, drawn through a backend chosen at compile time
// (app/backend_sdl.h in the demo): the demo's loop, the tests and the tools all run this one
// frame.
#pragma once

#include <GL/gl.h>
#include <SDL_events.h>

#include "app/fps_gl.h"
#include "app/frame_loop.h"
#include "app/keys.h"
#include "common/globals.h"
#include "knot/tube_gl.h"
#include "stage/drop_gl.h"
#include "stage/stage_gl.h"

// What the frame sends GL of a key's change (app/keys.h): the polygon mode of the drawing,
// filled or wireframe.
template <class Gl>
void send_polygon_mode(Gl& gl, const LoopState& loop) {
    gl.polygon_mode(GL_FRONT, loop.wireframe ? GL_LINE : GL_FILL);
}

// What the frame sends GL of a change that GL holds nothing of: nothing.
template <class Gl>
void send_nothing(Gl&, const LoopState&) {}

// Drains the events. A window close stops the loop; each key of the table (app/keys.h)
// makes its change to the state, and what GL must be told of that change is sent at once,
// so that two presses of W in one frame send two polygon modes. Key releases, other keys
// and other events do nothing.
template <class Gl>
void pump_events(Gl& gl, LoopState& loop) {
    SDL_Event event;
    while (gl.poll_event(event)) {
        if (event.type == SDL_QUIT) {
            stop_loop(loop, g_demo);
        }
        if (event.type != SDL_KEYDOWN) {
            continue;
        }
        switch (event.key.keysym.sym) {
#define OMBRIVEL_KEY_CASE(key, change, send, name, effect)                                         \
    case key:                                                                                      \
        change(loop, g_demo);                                                                      \
        send(gl, loop);                                                                            \
        break;
            OMBRIVEL_KEYS(OMBRIVEL_KEY_CASE)
#undef OMBRIVEL_KEY_CASE
        default:
            break;
        }
    }
}

// Tilts the knot toward the viewer and turns it by the frame's spin.
template <class Gl>
void spin_knot(Gl& gl, const FrameClock& clock) {
    gl.rotatef(kTiltDegrees, 1.0f, 0.0f, 0.0f);
    gl.rotatef(spin_degrees(clock.spin_ms), 0.0f, 1.0f, 0.0f);
}

// The demo's tube step: the current knot's tube, computed afresh for the frame's phase.
struct LiveTube {
    template <class Gl>
    void draw(Gl& gl, float phase) const {
        draw_tube(gl, g_knot.p, g_knot.q, g_knot.height_scale, g_knot.radius, g_knot.wobble_freq,
                  phase);
    }
};

// Runs one whole frame: clock, events, clear, camera, stage, drop, spin, tube, swap and
// frame-rate meter. Tube draws the knot's tube (the demo's own LiveTube, unless a
// measurement replays one).
template <class Gl, class Tube = LiveTube>
void run_frame(Gl& gl, LoopState& loop, const Tube& tube = Tube{}) {
    const FrameClock clock = tick_clock(loop, gl.get_ticks());
    pump_events(gl, loop);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.load_identity();
    gl.translatef(0.0f, 0.0f, -kCameraDistance);
    stage_step(gl, clock.delta_ms, loop.fade_timer);
    drop_step(gl, clock.delta_ms, loop.drop);
    spin_knot(gl, clock);
    tube.draw(gl, wobble_phase(clock.elapsed_ms));
    gl.swap_buffers();
    fps_step(gl, clock.delta_ms, loop.fps);
}

// The demo's loop: frames from a started clock until a window close, Esc, SIGTERM or
// SIGINT ends it, each drawing the knot with tube.
template <class Gl, class Tube = LiveTube>
void run_frames(Gl& gl, const Tube& tube = Tube{}) {
    LoopState loop = start_loop(gl.get_ticks());
    do {
        run_frame(gl, loop, tube);
    } while (loop.running && !g_stop_requested);
}
