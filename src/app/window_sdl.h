// The window and the GL state that hold for the whole run.
#pragma once

// Brings up SDL and the double-buffered 1024 x 768 OpenGL window on the display the
// environment names (see display.h). On failure, says on stderr in one line which step
// failed, with SDL's own reason, and returns 0.
int open_window();

// Sets the viewport, the perspective projection and the enables that hold for the run.
// Everything else keeps GL's defaults: counter-clockwise front faces, back faces culled,
// depth test GL_LESS, black clear colour, filled polygons.
void init_gl_state();
