// Looks at and talks to a window the way a user's desktop would, for the window tests.
//
//   xprobe pixels WINDOW   prints what the window shows:
//                            corner R G B    the top-left pixel
//                            corners_equal N 1 when all four corners are that colour
//                            corner_share F  the share of pixels of the corner colour
//                            black_share F   the share of black pixels
//                            solid_share F   of the pixels unlike the corner, the share
//                                            whose four neighbours are unlike it too:
//                                            near 1 for a filled shape, low for lines
//   xprobe close WINDOW    asks the window to close, as a window manager does
//                          (a WM_DELETE_WINDOW client message)
//   xprobe frames WINDOW N S
//                          waits up to S seconds for the window to show N new pictures,
//                          each unlike the one before (the knot turns every frame), and
//                          exits 1 if it did not: frames counted without a look at the
//                          GL stream, however slowly they come
//   xprobe first-frame S   waits up to S seconds for a top-level window whose title
//                          starts "Ombrivel 4K" to show anything but black, and prints
//                          the calendar time it did, in seconds
#include <time.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The whole window's picture, or nullptr where it cannot be read.
XImage* picture(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return nullptr;
    }
    return XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                     ZPixmap);
}

int print_pixels(Display* display, Window window) {
    XImage* image = picture(display, window);
    if (image == nullptr) {
        std::fprintf(stderr, "xprobe: cannot read the window's image\n");
        return 1;
    }
    const int w = image->width, h = image->height;
    const unsigned long corner = XGetPixel(image, 0, 0) & 0xffffff;
    const bool corners_equal = (XGetPixel(image, w - 1, 0) & 0xffffff) == corner &&
                               (XGetPixel(image, 0, h - 1) & 0xffffff) == corner &&
                               (XGetPixel(image, w - 1, h - 1) & 0xffffff) == corner;
    long corner_count = 0, black_count = 0, solid_count = 0;
    const auto unlike = [&](int x, int y) { return (XGetPixel(image, x, y) & 0xffffff) != corner; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
            corner_count += pixel == corner;
            black_count += pixel == 0;
            solid_count += pixel != corner && x > 0 && y > 0 && x < w - 1 && y < h - 1 &&
                           unlike(x - 1, y) && unlike(x + 1, y) && unlike(x, y - 1) &&
                           unlike(x, y + 1);
        }
    }
    const double total = static_cast<double>(w) * h;
    const long unlike_count = static_cast<long>(total) - corner_count;
    std::printf("corner %lu %lu %lu\n", corner >> 16, (corner >> 8) & 0xff, corner & 0xff);
    std::printf("corners_equal %d\n", corners_equal ? 1 : 0);
    std::printf("corner_share %.4f\nblack_share %.4f\n", corner_count / total, black_count / total);
    std::printf("solid_share %.4f\n",
                unlike_count > 0 ? static_cast<double>(solid_count) / unlike_count : 0.0);
    XDestroyImage(image);
    return 0;
}

int request_close(Display* display, Window window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

double now_seconds() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// A top-level window with the demo's title, or 0.
Window find_demo(Display* display) {
    Window root_return, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children,
                    &count)) {
        return 0;
    }
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name != nullptr) {
            if (std::strncmp(name, "Ombrivel 4K", 11) == 0) {
                found = children[i];
            }
            XFree(name);
        }
    }
    XFree(children);
    return found;
}

// Whether the window's top-left pixel is lit: the first frame has been shown.
bool corner_lit(Display* display, Window window) {
    XImage* image = XGetImage(display, window, 0, 0, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const bool lit = (XGetPixel(image, 0, 0) & 0xffffff) != 0;
    XDestroyImage(image);
    return lit;
}

bool same_picture(const XImage* a, const XImage* b) {
    return a->height == b->height && a->bytes_per_line == b->bytes_per_line &&
           std::memcmp(a->data, b->data, static_cast<size_t>(a->bytes_per_line) * a->height) == 0;
}

int wait_frames(Display* display, Window window, long frames, double limit_seconds) {
    const double deadline = now_seconds() + limit_seconds;
    const timespec pause{0, 20000000};
    XImage* last = picture(display, window);
    long seen = 0;
    while (last != nullptr && seen < frames && now_seconds() < deadline) {
        nanosleep(&pause, nullptr);
        XImage* next = picture(display, window);
        if (next == nullptr || !same_picture(last, next)) {
            seen += next != nullptr;
            XDestroyImage(last);
            last = next;
        } else {
            XDestroyImage(next);
        }
    }
    if (last != nullptr) {
        XDestroyImage(last);
    }
    if (seen < frames) {
        std::fprintf(stderr, "xprobe: %ld of %ld new frames within %.0f s\n", seen, frames,
                     limit_seconds);
        return 1;
    }
    return 0;
}

int ignore_errors(Display*, XErrorEvent*) {
    return 0;
} // a window may vanish mid-look

int wait_first_frame(Display* display, double limit_seconds) {
    XSetErrorHandler(ignore_errors);
    const double deadline = now_seconds() + limit_seconds;
    const timespec pause{0, 500000};
    while (now_seconds() < deadline) {
        const Window window = find_demo(display);
        if (window != 0 && corner_lit(display, window)) {
            std::printf("%.4f\n", now_seconds());
            return 0;
        }
        nanosleep(&pause, nullptr);
    }
    std::fprintf(stderr, "xprobe: no demo frame within %.0f s\n", limit_seconds);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool frames = argc == 5 && std::strcmp(argv[1], "frames") == 0;
    const bool known = frames || (argc == 3 && (std::strcmp(argv[1], "pixels") == 0 ||
                                                std::strcmp(argv[1], "close") == 0 ||
                                                std::strcmp(argv[1], "first-frame") == 0));
    if (!known) {
        std::fprintf(stderr, "usage: xprobe pixels|close WINDOW, xprobe frames WINDOW N SECONDS, "
                             "or xprobe first-frame SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xprobe: cannot open the display\n");
        return 1;
    }
    int status;
    if (frames) {
        status = wait_frames(display, std::strtoul(argv[2], nullptr, 0), std::atol(argv[3]),
                             std::atof(argv[4]));
    } else if (std::strcmp(argv[1], "first-frame") == 0) {
        status = wait_first_frame(display, std::atof(argv[2]));
    } else {
        const Window window = std::strtoul(argv[2], nullptr, 0);
        status = std::strcmp(argv[1], "pixels") == 0 ? print_pixels(display, window)
                                                     : request_close(display, window);
    }
    XCloseDisplay(display);
    return status;
}
