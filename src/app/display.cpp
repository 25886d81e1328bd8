#include "app/display.h"

#include <cstdio>

namespace {

int is_set(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// The first patch level of the compatibility layer's 1.2 series.
constexpr int kFirstCompatPatch = 50;

int printable(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7f;
}

} // namespace

DisplayChoice choose_display(const char* sdl_videodriver, const char* display,
                             const char* wayland_display) {
    if (is_set(sdl_videodriver)) {
        return DisplayChoice{1, nullptr, "video driver", "SDL_VIDEODRIVER", sdl_videodriver};
    }
    if (is_set(display)) {
        return DisplayChoice{1, "x11", "X display", "DISPLAY", display};
    }
    if (is_set(wayland_display)) {
        return DisplayChoice{1, "wayland", "Wayland display", "WAYLAND_DISPLAY", wayland_display};
    }
    return DisplayChoice{0, nullptr, nullptr, nullptr, nullptr};
}

int sdl_speaks_wayland(int major, int minor, int patch) {
    return major == 1 && minor == 2 && patch >= kFirstCompatPatch;
}

const char* other_display_variable(int speaks_wayland) {
    return speaks_wayland ? " or WAYLAND_DISPLAY" : "";
}

int show_name(char* out, const char* text) {
    int length = 0;
    for (; text[length] != '\0' && length < kShownNameBytes; ++length) {
        const auto byte = static_cast<unsigned char>(text[length]);
        out[length] = printable(byte) ? static_cast<char>(byte) : '?';
    }
    out[length] = '\0';
    return length;
}

int format_wait_line(char* out, const DisplayChoice& choice) {
    return std::snprintf(out, kWaitLineBytes, kWaitLine, kWindowDeadlineSeconds, choice.kind,
                         choice.name, choice.variable);
}
