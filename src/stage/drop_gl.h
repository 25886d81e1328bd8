// The drop cycle applied to the scene.
#pragma once

#include "knot/knot_gl.h"
#include "stage/drop.h"

// Advances the cycle by delta_ms, translates the knot vertically for this frame and,
// when the cycle ends, draws a new knot.
template <class Gl>
void drop_step(Gl& gl, int delta_ms, DropCycle& cycle) {
    const DropFrame frame = advance_drop(cycle, delta_ms);
    if (frame.translated) {
        gl.translatef(0.0f, frame.offset, 0.0f);
    }
    if (frame.knot_ended) {
        new_knot(gl);
    }
}
