/*
 * Draws the tube in OpenGL immediate mode: draw_tube joins its arguments with the global wobble
 * settings, and stream_tube sends each vertex through GlTubeSink as soon as it is computed.
 */
#include "knot/tube_gl.h"

#include <GL/gl.h>

#include "common/globals.h"
#include "knot/tube.h"

namespace {

// Hands the tube stream to GL as it is produced; everything inlines into stream_tube.
struct GlTubeSink {
    void begin_strip() { glBegin(GL_QUAD_STRIP); }
    void normal(const Vec3& n) { glNormal3fv(&n.x); }
    void vertex(const Vec3& v) { glVertex3fv(&v.x); }
    void end_strip() { glEnd(); }
};

} // namespace

void draw_tube(int p, int q, float height_scale, float radius, int wobble_freq, float phase) {
    // Filled by position, so the order must match TubeShape's fields; two swapped floats would
    // still compile.
    const TubeShape shape{p,
                          q,
                          height_scale,
                          radius,
                          wobble_freq,
                          g_knot.wobble_speed,
                          g_demo.wobble_enabled,
                          phase,
                          kDemoConfig.look_ahead};
    GlTubeSink sink;
    stream_tube(shape, sink);
}
