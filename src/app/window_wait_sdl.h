// The start-up's bounds: whatever the demo inherits and however the window system behaves,
// the wait for the window ends, at the deadline or at SIGTERM or SIGINT; after it, those
// two ask the frame loop to stop (g_stop_requested).
//
// SDL turns SIGTERM and SIGINT into a quit event, which nothing reads while SDL itself
// waits for a window that never comes. So the demo's own handlers are put in place before
// SDL starts (SDL keeps a handler it did not install) and serve for the whole run.
#pragma once

#include "app/display.h"

// Starts the wait for the window. No signal stays blocked that the demo was started with
// blocked. From now on SIGTERM and SIGINT end the demo at once, by the signal itself,
// unless they were set to be ignored, which they stay; kWindowDeadlineSeconds from now the
// demo exits with status 1, having written the line of name_window_wait if there is one,
// and a stalled stderr holds that exit a second at most. A SIGALRM from anyone else before
// then ends it as if there were no handler.
void begin_window_wait();

// Makes the line said at the deadline: kWaitLine for the display chosen (format_wait_line).
void name_window_wait(const DisplayChoice& choice);

// Ends the wait once the window is up: the deadline is off, and SIGTERM and SIGINT from
// now on only ask the frame loop to stop.
void end_window_wait();
