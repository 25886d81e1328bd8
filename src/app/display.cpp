/*
 * Picks the display from strings the caller passes in and words what is said about it, neither
 * reading the environment nor calling SDL. choose_display stops at the first value that is set and
 * consults wayland_fault only in its Wayland branch, so no other choice carries a fault. The
 * result borrows the caller's strings, which must outlive it.
 */
#include "app/display.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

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
                             const char* wayland_display, const char* runtime_dir) {
    if (is_set(sdl_videodriver)) {
        return DisplayChoice{.found = 1,
                             .driver = nullptr,
                             .kind = "video driver",
                             .variable = "SDL_VIDEODRIVER",
                             .name = sdl_videodriver,
                             .fault = nullptr};
    }
    if (is_set(display)) {
        return DisplayChoice{.found = 1,
                             .driver = "x11",
                             .kind = "X display",
                             .variable = "DISPLAY",
                             .name = display,
                             .fault = nullptr};
    }
    if (is_set(wayland_display)) {
        return DisplayChoice{.found = 1,
                             .driver = "wayland",
                             .kind = "Wayland display",
                             .variable = "WAYLAND_DISPLAY",
                             .name = wayland_display,
                             .fault = wayland_fault(runtime_dir, wayland_display)};
    }
    return DisplayChoice{.found = 0,
                         .driver = nullptr,
                         .kind = nullptr,
                         .variable = nullptr,
                         .name = nullptr,
                         .fault = nullptr};
}

// Only the patch level is a range: 1.2.68 passes, while 1.2.15 and 2.0.50 do not.
int sdl_speaks_wayland(int major, int minor, int patch) {
    return major == 1 && minor == 2 && patch >= kFirstCompatPatch;
}

const char* other_display_variable(int speaks_wayland) {
    return speaks_wayland ? " or WAYLAND_DISPLAY" : "";
}

const char* wayland_fault(const char* runtime_dir, const char* name) {
    std::size_t bytes = std::strlen(name);
    if (name[0] != '/') {
        if (runtime_dir == nullptr || runtime_dir[0] != '/') {
            return kNoSocketPathReason;
        }
        // The 1 is the slash between the two parts: /run/user/1000 and wayland-0 give 14 + 1 + 9 =
        // 24 bytes.
        bytes += 1 + std::strlen(runtime_dir);
    }
    // A path of 107 bytes still fits; one of 108 does not.
    return bytes >= kSocketPathBytes ? kNoSocketPathReason : nullptr; // no room for the terminator
}

int show_name(char* out, const char* text) {
    int length = 0;
    // Works byte by byte, so a two-byte UTF-8 letter becomes two question marks. At the limit
    // length is 200, and the terminator takes the last of the 201 bytes of out.
    for (; text[length] != '\0' && length < kShownNameBytes; ++length) {
        const auto byte = static_cast<unsigned char>(text[length]);
        out[length] = printable(byte) ? static_cast<char>(byte) : '?';
    }
    out[length] = '\0';
    return length;
}

int format_wait_line(char* out, const DisplayChoice& choice) {
    // The choice must be a found one, since %s needs non-null strings. With a 200-byte name the
    // longest line, the Wayland one, has 301 bytes, so nothing is cut and the returned value is
    // the length written.
    return std::snprintf(out, kWaitLineBytes, kWaitLine, kWindowDeadlineSeconds, choice.kind,
                         choice.name, choice.variable);
}
