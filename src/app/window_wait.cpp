#include "app/window_wait.h"

#include <unistd.h>

#include <csignal>

namespace {

// What the handlers read: written before they are installed or as a single flag.
volatile std::sig_atomic_t g_window_up = 0;
volatile std::sig_atomic_t g_stop = 0;
char g_wait_line[kWaitLineBytes];
int g_wait_line_length = 0;

// Before the window is up the signal ends the demo as if it had no handler, so that
// whoever sent it sees the demo stopped by it; afterwards the frame loop finishes its
// frame, shuts SDL down and returns 0, as for a quit event.
extern "C" void on_stop_signal(int signal_number) {
    if (g_window_up) {
        g_stop = 1;
        return;
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

extern "C" void on_deadline(int) {
    static_cast<void>(!write(STDERR_FILENO, g_wait_line, g_wait_line_length));
    _exit(1);
}

// Handles signal_number with handler unless it is being ignored.
void handle(int signal_number, void (*handler)(int)) {
    if (std::signal(signal_number, handler) == SIG_IGN) {
        std::signal(signal_number, SIG_IGN);
    }
}

} // namespace

void begin_window_wait(const DisplayChoice& choice) {
    g_wait_line_length = format_wait_line(g_wait_line, choice);
    handle(SIGTERM, on_stop_signal);
    handle(SIGINT, on_stop_signal);
    std::signal(SIGALRM, on_deadline);
    alarm(kWindowDeadlineSeconds);
}

void end_window_wait() {
    alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    g_window_up = 1;
}

int stop_requested() {
    return g_stop;
}
