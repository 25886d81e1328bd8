// The start-up's bounds: however the window system behaves, the wait for the window ends,
// at the deadline or at SIGTERM or SIGINT; after it, those two ask the frame loop to stop.
//
// SDL turns SIGTERM and SIGINT into a quit event, which nothing reads while SDL itself
// waits for a window that never comes. So the demo's own handlers are put in place before
// SDL starts (SDL keeps a handler it did not install) and serve for the whole run.
#pragma once

#include "app/display.h"

// Starts the wait for the window on the display chosen: from now on SIGTERM and SIGINT end
// the demo at once, by the signal itself, and after kWindowDeadlineSeconds it says so in
// one line naming the display (format_wait_line) and exits with status 1. A signal that
// was set to be ignored stays ignored.
void begin_window_wait(const DisplayChoice& choice);

// Ends the wait once the window is up: the deadline is off, and SIGTERM and SIGINT from
// now on only ask the frame loop to stop (stop_requested).
void end_window_wait();

// 1 once SIGTERM or SIGINT came after the window was up.
int stop_requested();
