/*
 * Gives callers without a backend new_knot, through a local, stateless SdlGl.
 */
#include "app/sdl_gl.h"
#include "app/window_sdl.h"
#include "knot/current_knot.h"

void new_knot() {
    SdlGl gl;
    new_knot(gl);
}
