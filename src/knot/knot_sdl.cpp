/*
 * Passes a local SdlGl to the one-argument new_knot, which does the work.
 */
#include "knot/knot_sdl.h"

#include "app/sdl_gl.h"

void new_knot() {
    SdlGl gl;
    new_knot(gl);
}
