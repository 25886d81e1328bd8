// Everything before the first frame.
#pragma once

#include "app/backend_sdl.h"

// Fills the standard streams the demo was started without (with /dev/null where it can),
// keeps freed memory for reuse, seeds the knots from the calendar time, opens the window,
// and through gl sets the GL state that holds for the run and draws the first knot. Returns
// 0 when SDL or the window cannot be brought up (the reason is already on stderr).
int start_up(SdlGl& gl);
