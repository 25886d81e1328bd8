// The window and the GL state that hold for the whole run.
#pragma once

// Brings up SDL and the double-buffered 1024 x 768 OpenGL window on the display the
// environment names (see display.h). On failure, says on stderr in one line which step
// failed, with SDL's own reason, and returns 0.
int open_window();

// Sets the GL state that holds for the run (gl_state.h) through SDL and GL themselves.
void init_gl_state();

// new_knot (knot/current_knot.h) through SDL itself, for start-up. In a file of its own,
// new_knot_sdl.cpp, which the packed demo's link-time optimisation lays out in fewer bytes.
void new_knot();
