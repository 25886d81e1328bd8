// Start-up, the frame loop and shutdown. The frame itself, in order, is run_frame
// (app/frame.h), here drawn through GL and SDL as they are.
#include <SDL.h>

#include "app/frame.h"
#include "app/sdl_gl.h"
#include "app/startup_sdl.h"
#include "app/window_wait.h"

int main(int, char**) {
    if (!start_up()) {
        return 1;
    }
    SdlGl gl;
    LoopState loop = start_loop(gl.get_ticks());
    do {
        run_frame(gl, loop);
    } while (loop.running && !stop_requested()); // SIGTERM and SIGINT end it as a quit does
    SDL_Quit();
    return 0;
}
