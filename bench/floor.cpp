// The pipeline's floor: the demo's window, GL state, light, backdrop, fade and spin,
// with the knot at rest and its tube computed once and replayed from a display list, so
// a frame does no geometry work and makes almost no GL calls of its own. Its caption
// shows its frame rate as the demo's does; Esc or closing the window quits.
#include <GL/gl.h>
#include <SDL.h>

#include "app/frame_sdl.h"
#include "app/startup_sdl.h"
#include "common/globals.h"
#include "knot/tube_gl.h"

namespace {

GLuint compile_tube() {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    draw_tube(g_knot.p, g_knot.q, g_knot.height_scale, g_knot.radius, g_knot.wobble_freq, 0.0f);
    glEndList();
    return list;
}

// The demo's frame with the knot at rest and its tube replayed.
void run_frame(LoopState& loop, GLuint tube) {
    const FrameClock clock = begin_frame(loop);
    spin_knot(clock);
    glCallList(tube);
    end_frame(loop, clock);
}

} // namespace

int main(int, char**) {
    if (!start_up()) {
        return 1;
    }
    const GLuint tube = compile_tube();
    LoopState loop = start_loop(SDL_GetTicks());
    do {
        run_frame(loop, tube);
    } while (loop.running);
    SDL_Quit();
    return 0;
}
