#include "app/display.h"

#include <cstdio>

namespace {

int is_set(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// The first patch level of the compatibility layer's 1.2 series.
constexpr int kFirstCompatPatch = 50;

// Why a window may never come: a server that hangs; under Wayland also a compositor that
// frames no window, where SDL was told to wait for the frame it cannot draw.
const char* wait_causes(const DisplayChoice& choice) {
    if (choice.driver != nullptr && choice.driver[0] == 'x') {
        return "its server does not answer";
    }
    return "its server does not answer, or, under KDE, has no window decoration plugin: "
           "install kwin-style-breeze";
}

} // namespace

DisplayChoice choose_display(const char* sdl_videodriver, const char* display,
                             const char* wayland_display) {
    if (is_set(sdl_videodriver)) {
        return DisplayChoice{1, nullptr, nullptr, nullptr, nullptr};
    }
    if (is_set(display)) {
        return DisplayChoice{1, "x11", "X", "DISPLAY", display};
    }
    if (is_set(wayland_display)) {
        return DisplayChoice{1, "wayland", "Wayland", "WAYLAND_DISPLAY", wayland_display};
    }
    return DisplayChoice{0, nullptr, nullptr, nullptr, nullptr};
}

int sdl_speaks_wayland(int major, int minor, int patch) {
    return major == 1 && minor == 2 && patch >= kFirstCompatPatch;
}

const char* no_display_line(int speaks_wayland) {
    if (speaks_wayland) {
        return "ombrivel4k: no display to open the window on: neither DISPLAY nor "
               "WAYLAND_DISPLAY is set (start it from a desktop session, or set one of them)\n";
    }
    return "ombrivel4k: no display to open the window on: DISPLAY is not set "
           "(start it from a desktop session, or set DISPLAY)\n";
}

int format_wait_line(char* out, int size, const DisplayChoice& choice) {
    int length = 0;
    if (choice.driver != nullptr) {
        length = std::snprintf(out, size,
                               "ombrivel4k: the window did not open within %u s on the %s "
                               "display \"%s\" that %s names (%s)\n",
                               kWindowDeadlineSeconds, choice.kind, choice.name, choice.variable,
                               wait_causes(choice));
    } else {
        length = std::snprintf(out, size,
                               "ombrivel4k: the window did not open within %u s on the display "
                               "of the video driver that SDL_VIDEODRIVER names (%s)\n",
                               kWindowDeadlineSeconds, wait_causes(choice));
    }
    if (length >= size) {
        out[size - 2] = '\n';
        length = size - 1;
    }
    return length < 0 ? 0 : length;
}
