#include "app/display.h"

namespace {

int is_set(const char* value) {
    return value != nullptr && value[0] != '\0';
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
