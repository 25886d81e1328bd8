// Looks at and talks to a window the way a user's desktop would, for the window tests.
//
//   xprobe pixels WINDOW   prints what the window shows:
//                            corner R G B    the top-left pixel
//                            corners_equal N 1 when all four corners are that colour
//                            corner_share F  the share of pixels of the corner colour
//                            black_share F   the share of black pixels
//   xprobe close WINDOW    asks the window to close, as a window manager does
//                          (a WM_DELETE_WINDOW client message)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int print_pixels(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return 1;
    }
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "xprobe: cannot read the window's image\n");
        return 1;
    }
    const int w = attributes.width, h = attributes.height;
    const unsigned long corner = XGetPixel(image, 0, 0) & 0xffffff;
    const bool corners_equal = (XGetPixel(image, w - 1, 0) & 0xffffff) == corner &&
                               (XGetPixel(image, 0, h - 1) & 0xffffff) == corner &&
                               (XGetPixel(image, w - 1, h - 1) & 0xffffff) == corner;
    long corner_count = 0, black_count = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
            corner_count += pixel == corner;
            black_count += pixel == 0;
        }
    }
    const double total = static_cast<double>(w) * h;
    std::printf("corner %lu %lu %lu\n", corner >> 16, (corner >> 8) & 0xff, corner & 0xff);
    std::printf("corners_equal %d\n", corners_equal ? 1 : 0);
    std::printf("corner_share %.4f\nblack_share %.4f\n", corner_count / total, black_count / total);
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "pixels") != 0 && std::strcmp(argv[1], "close") != 0)) {
        std::fprintf(stderr, "usage: xprobe pixels|close WINDOW\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xprobe: cannot open the display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    const int status = std::strcmp(argv[1], "pixels") == 0 ? print_pixels(display, window)
                                                           : request_close(display, window);
    XCloseDisplay(display);
    return status;
}
