#include "app/startup_sdl.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>

#include "app/allocator_sdl.h"
#include "app/startup_gl.h"
#include "app/window_sdl.h"
#include "knot/knot_gl.h"

namespace {

// Fills each of descriptors 0, 1 and 2 that the demo was started without, so that no file
// or socket it opens later (the display's) takes their place and receives what is meant
// for stdout or stderr: with /dev/null, or, where there is none (an empty /dev), with a
// descriptor of the root folder that only names it, on which reads and writes fail
// harmlessly. open takes the lowest free descriptor.
void open_standard_streams() {
    int descriptor;
    do {
        descriptor = open("/dev/null", O_RDWR);
        if (descriptor < 0) {
            descriptor = open("/", O_PATH);
        }
    } while (descriptor >= 0 && descriptor < STDERR_FILENO);
    if (descriptor > STDERR_FILENO) {
        close(descriptor);
    }
}

} // namespace

int start_up(SdlGl& gl) {
    open_standard_streams();
    keep_freed_memory();
    seed_knots(static_cast<std::uint32_t>(std::time(nullptr)));
    if (!open_window()) {
        return 0;
    }
    init_gl_state(gl);
    new_knot(gl);
    return 1;
}
