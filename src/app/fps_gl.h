// The frame-rate meter shown in the caption, through the backend.
#pragma once

#include "app/fps.h"
#include "common/globals.h"
#include "knot/knot_gl.h"

// Counts the frame and, when a measuring window closes, stores its rate in
// g_demo.measured_fps and refreshes the caption.
template <class Gl>
void fps_step(Gl& gl, int delta_ms, FpsMeter& meter) {
    const FpsReading reading = count_frame(meter, delta_ms);
    if (reading.ready) {
        g_demo.measured_fps = reading.fps;
        update_caption(gl);
    }
}
