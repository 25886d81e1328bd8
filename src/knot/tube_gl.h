// Drawing the knot tube with OpenGL immediate mode.
#pragma once

#include <GL/gl.h>

#include "common/globals.h"
#include "knot/tube.h"

// Hands the tube stream to the backend as it is produced; everything inlines into
// stream_tube.
template <class Gl>
struct TubeCalls {
    Gl& gl;
    void begin_strip() { gl.begin(GL_QUAD_STRIP); }
    void normal(const Vec3& n) { gl.normal3fv(&n.x); }
    void vertex(const Vec3& v) { gl.vertex3fv(&v.x); }
    void end_strip() { gl.end(); }
};

// Computes and draws the whole tube of the current knot (g_knot's wobble speed,
// g_demo's wobble switch) under the current model-view matrix and material.
template <class Gl>
void draw_tube(Gl& gl, int p, int q, float height_scale, float radius, int wobble_freq,
               float phase) {
    const TubeShape shape{.p = p,
                          .q = q,
                          .height_scale = height_scale,
                          .radius = radius,
                          .wobble_freq = wobble_freq,
                          .wobble_speed = g_knot.wobble_speed,
                          .wobble_enabled = g_demo.wobble_enabled,
                          .phase = phase,
                          .look_ahead = kDemoConfig.look_ahead};
    TubeCalls<Gl> sink{gl};
    stream_tube(shape, sink);
}
