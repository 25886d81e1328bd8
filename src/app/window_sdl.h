// The window.
#pragma once

// Brings up SDL and the double-buffered 1024 x 768 OpenGL window on the display the
// environment names (see display.h). On failure, says on stderr in one line which step
// failed, with SDL's own reason, and returns 0.
int open_window();
