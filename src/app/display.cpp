#include "app/display.h"

#include <sys/un.h>

#include <cstddef>
#include <cstdio>

namespace {

int is_set(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// The first patch level of the compatibility layer's 1.2 series.
constexpr int kFirstCompatPatch = 50;

constexpr const char* kWaylandDriver = "wayland";

// The socket the Wayland library looks for where WAYLAND_DISPLAY is unset.
constexpr const char* kDefaultWaylandDisplay = "wayland-0";

int printable(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7f;
}

// The longest path a socket address holds, its terminator left out.
constexpr std::size_t kSocketPathBytes = sizeof(sockaddr_un{}.sun_path) - 1;

// Whether SDL tries Wayland first for a list of drivers: it tries the names in order,
// separated by commas, and takes them in any case.
int begins_with_wayland(const char* drivers) {
    int i = 0;
    for (; kWaylandDriver[i] != '\0'; ++i) {
        if ((drivers[i] | 0x20) != kWaylandDriver[i]) {
            return 0;
        }
    }
    return drivers[i] == '\0' || drivers[i] == ',';
}

// The length of text where every byte is printable ASCII, else more than any socket's
// path may have.
std::size_t path_bytes(const char* text) {
    std::size_t bytes = 0;
    for (; text[bytes] != '\0'; ++bytes) {
        if (!printable(static_cast<unsigned char>(text[bytes]))) {
            return kSocketPathBytes + 1;
        }
    }
    return bytes;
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
        return DisplayChoice{1, kWaylandDriver, "Wayland display", "WAYLAND_DISPLAY",
                             wayland_display};
    }
    return DisplayChoice{0, nullptr, nullptr, nullptr, nullptr};
}

int sdl_speaks_wayland(int major, int minor, int patch) {
    return major == 1 && minor == 2 && patch >= kFirstCompatPatch;
}

const char* other_display_variable(int speaks_wayland) {
    return speaks_wayland ? " or WAYLAND_DISPLAY" : "";
}

const char* wayland_fault(const char* drivers, const char* runtime_dir, const char* name) {
    if (!begins_with_wayland(drivers)) {
        return nullptr;
    }
    if (name == nullptr) {
        name = kDefaultWaylandDisplay;
    }
    std::size_t bytes = path_bytes(name);
    if (name[0] != '/') {
        if (runtime_dir == nullptr || runtime_dir[0] != '/') {
            return kNoRuntimeDirReason;
        }
        bytes += 1 + path_bytes(runtime_dir);
    }
    return bytes > kSocketPathBytes ? kSocketPathReason : nullptr;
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
