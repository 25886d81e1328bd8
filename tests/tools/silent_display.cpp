// A display server that never answers: it accepts every connection and keeps it open
// without reading or writing a byte, until killed. Once clients can connect, it prints
// the display's name, for DISPLAY or WAYLAND_DISPLAY.
//   silent_display PATH  listens on the UNIX socket PATH (WAYLAND_DISPLAY may name it)
//   silent_display x     listens as X display :N, N the first free number from 6000, on
//                        the abstract socket that X clients on Linux try first; nothing
//                        is made in the file system, so nothing is left behind
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kFirstX = 6000;
constexpr int kLastX = 6999;

// Binds listener to the socket name (a leading NUL for the abstract namespace); 0 on failure.
int bind_to(int listener, const char* name, std::size_t length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (length >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return 0;
    }
    std::memcpy(address.sun_path, name, length);
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length);
    return bind(listener, reinterpret_cast<sockaddr*>(&address), size) == 0;
}

// Binds to the first free X display number; returns it, or -1.
int bind_x(int listener) {
    for (int number = kFirstX; number <= kLastX; ++number) {
        char name[64];
        const int length = std::snprintf(name, sizeof name, "%c/tmp/.X11-unix/X%d", '\0', number);
        if (bind_to(listener, name, static_cast<std::size_t>(length))) {
            return number;
        }
        if (errno != EADDRINUSE) {
            return -1;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: silent_display PATH | silent_display x\n", stderr);
        return 2;
    }
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    const int x = std::strcmp(argv[1], "x") == 0;
    const int number = x && listener >= 0 ? bind_x(listener) : -1;
    if (listener < 0 || (x ? number < 0 : !bind_to(listener, argv[1], std::strlen(argv[1]))) ||
        listen(listener, 16) != 0) {
        std::perror("silent_display");
        return 1;
    }
    if (x) {
        std::printf(":%d\n", number);
    } else {
        std::printf("%s\n", argv[1]);
    }
    std::fflush(stdout);
    for (;;) {
        // Accepted connections are never closed: the client sees a live peer that is silent.
        if (accept(listener, nullptr, nullptr) < 0 && errno != EINTR) {
            std::perror("silent_display: accept");
            return 1;
        }
    }
}
