/*
 * Steps the drop cycle once per call, applying its vertical offset before any change of knot.
 */
#include "stage/drop_gl.h"

#include <GL/gl.h>

#include "knot/knot_sdl.h"

void drop_step(int delta_ms, DropCycle& cycle) {
    const DropFrame frame = advance_drop(cycle, delta_ms);
    if (frame.translated) {
        glTranslatef(0.0f, frame.offset, 0.0f);
    }
    if (frame.knot_ended) {
        new_knot();
    }
}
