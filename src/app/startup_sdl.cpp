#include "app/startup_sdl.h"

#include <cstdint>
#include <ctime>

#include "app/allocator.h"
#include "app/window_sdl.h"
#include "knot/current_knot.h"

int start_up() {
    keep_freed_memory();
    seed_knots(static_cast<std::uint32_t>(std::time(nullptr)));
    if (!open_window()) {
        return 0;
    }
    init_gl_state();
    new_knot();
    return 1;
}
