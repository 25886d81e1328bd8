// Start-up, the frame loop and shutdown. The frame itself, in order, is run_frame
// (app/frame.h), here drawn through GL and SDL as they are.
#include <SDL.h>

#include "app/frame.h"
#include "app/sdl_gl.h"
#include "app/startup_sdl.h"

int main(int, char**) {
    if (!start_up()) {
        return 1;
    }
    SdlGl gl;
    run_frames(gl);
    SDL_Quit();
    return 0;
}
