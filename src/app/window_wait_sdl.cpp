#include "app/window_wait_sdl.h"

#include <unistd.h>

#include <csignal>

#include "app/frame_loop.h"

namespace {

// What the handlers read: written before they are installed or as a single flag.
volatile std::sig_atomic_t g_window_up = 0;
char g_wait_line[kWaitLineBytes];
volatile std::sig_atomic_t g_wait_line_length = 0; // 0 until the line is whole, and once up

// How long the deadline's line may take to write, in seconds, before SIGALRM's default
// action ends the demo: stderr may be a full pipe that nobody reads.
constexpr unsigned kStallSeconds = 1;

// How long the frame loop may take to end once SIGTERM or SIGINT asked it to, in seconds:
// a display that has stopped answering holds it, inside SDL, for as long as it is silent.
constexpr unsigned kStopSeconds = 2;

// The empty signal set (all bits clear).
sigset_t g_no_signals;

void unblock_signals() {
    sigprocmask(SIG_SETMASK, &g_no_signals, nullptr);
}

// Before the window is up the signal ends the demo as if it had no handler, so that
// whoever sent it sees the demo stopped by it; afterwards the frame loop finishes its
// frame, shuts SDL down and returns 0, as for a quit event, and the alarm (on_alarm) ends
// the demo with 0 all the same where it has not done so kStopSeconds after the first.
extern "C" void on_stop_signal(int signal_number) {
    if (g_window_up) {
        if (!g_stop_requested) {
            alarm(kStopSeconds);
        }
        g_stop_requested = 1;
        return;
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// The demo's own alarm: the window's deadline (exit 1, after the wait line) or, once the
// window is up, the stop's (exit 0, no line). It has gone off when no alarm is left
// pending; a SIGALRM sent while one is still ahead takes the default action. Either way
// SIGALRM is left to its default action, unblocked, and due in kStallSeconds, before the
// line is written.
extern "C" void on_alarm(int) {
    const unsigned ahead = alarm(kStallSeconds);
    std::signal(SIGALRM, SIG_DFL);
    if (ahead != 0) {
        std::raise(SIGALRM);
    }
    unblock_signals();
    static_cast<void>(!write(STDERR_FILENO, g_wait_line, g_wait_line_length));
    _exit(!g_window_up);
}

// Handles signal_number with handler unless it is being ignored.
void handle(int signal_number, void (*handler)(int)) {
    if (std::signal(signal_number, handler) == SIG_IGN) {
        std::signal(signal_number, SIG_IGN);
    }
}

} // namespace

void begin_window_wait() {
    // The alarm before its handler: a SIGALRM from anyone else then meets either the
    // default action or a handler that finds the alarm still ahead.
    alarm(kWindowDeadlineSeconds);
    unblock_signals();
    handle(SIGTERM, on_stop_signal);
    handle(SIGINT, on_stop_signal);
    std::signal(SIGALRM, on_alarm);
}

void name_window_wait(const DisplayChoice& choice) {
    g_wait_line_length = format_wait_line(g_wait_line, choice);
}

void end_window_wait() {
    alarm(0);
    g_wait_line_length = 0;
    g_window_up = 1;
}
