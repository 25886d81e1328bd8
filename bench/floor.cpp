// The pipeline's floor: the demo's own frame (window, GL state, light, backdrop, fade, drop
// and spin) with the tube step swapped for a replay: the first knot's tube is computed once
// and replayed from a display list, so a frame does no geometry work and makes almost no GL
// calls of its own. Later knots keep the first one's shape. Its caption shows its frame rate
// as the demo's does, and it ends as the demo does.
#include <GL/gl.h>
#include <SDL.h>

#include "app/backend_sdl.h"
#include "app/frame_gl.h"
#include "app/startup_sdl.h"

namespace {

// The floor's tube step: one display list, called as it is.
struct ReplayedTube {
    GLuint list;
    template <class Gl>
    void draw(Gl&, float) const {
        glCallList(list);
    }
};

// Records the current knot's tube at wobble phase 0 into a new display list.
GLuint compile_tube(SdlGl& gl) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    draw_tube(gl, g_knot.p, g_knot.q, g_knot.height_scale, g_knot.radius, g_knot.wobble_freq, 0.0f);
    glEndList();
    return list;
}

} // namespace

int main(int, char**) {
    SdlGl gl;
    if (!start_up(gl)) {
        return 1;
    }
    run_frames(gl, ReplayedTube{compile_tube(gl)});
    SDL_Quit();
    return 0;
}
