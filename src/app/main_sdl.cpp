// Start-up, the frame loop and shutdown, through the one real backend of the run. The
// frame itself, in order, is run_frame (app/frame_gl.h).
#include <SDL.h>

#include "app/backend_sdl.h"
#include "app/frame_gl.h"
#include "app/startup_sdl.h"

int main(int, char**) {
    SdlGl gl;
    if (!start_up(gl)) {
        return 1;
    }
    run_frames(gl);
    SDL_Quit();
    return 0;
}
