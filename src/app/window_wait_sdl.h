// The start-up's bounds: whatever the demo inherits and however the window system behaves,
// the wait for the window ends, at the deadline or at SIGTERM or SIGINT; after it, those
// two ask the frame loop to stop (g_stop_requested), and end the demo where it cannot.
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
// now on ask the frame loop to stop, and end the demo with status 0 where it has not
// stopped 2 s after the first of them. A SIGALRM from anyone else now ends the demo with
// 0 as well, or as if there were no handler while that stop's alarm is ahead.
void end_window_wait();
