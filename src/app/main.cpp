// Start-up, the frame loop and shutdown: the only place that wires SDL, GL and the
// demo's parts together.
#include <SDL.h>

#include "app/frame.h"
#include "app/sdl_gl.h"
#include "app/startup_sdl.h"

int main(int, char**) {
    if (!start_up()) {
        return 1;
    }
    SdlGl gl;
    LoopState loop = start_loop(SDL_GetTicks());
    do {
        run_frame(gl, loop);
    } while (loop.running);
    SDL_Quit();
    return 0;
}
