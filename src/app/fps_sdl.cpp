/*
 * Stores a closed window's rate in the shared g_demo before update_caption runs.
 */
#include "app/fps_sdl.h"

#include "common/globals.h"
#include "knot/knot_sdl.h"

void fps_step(int delta_ms, FpsMeter& meter) {
    const FpsReading reading = count_frame(meter, delta_ms);
    if (reading.ready) {
        g_demo.measured_fps = reading.fps;
        update_caption();
    }
}
