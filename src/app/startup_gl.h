// The start-up's GL state, the one that holds for the whole run, set through a backend
// (app/backend_sdl.h in the demo), so that the tools that check the demo's calls take it
// from here.
#pragma once

#include <GL/gl.h>

#include "common/types.h"

inline constexpr double kFieldOfViewDegrees = 45.0; // vertical
inline constexpr float kNearPlane = 0.1f;
inline constexpr double kFarPlane = 1024.0;

// Sets the viewport, the perspective projection and the enables that hold for the run.
// Everything else keeps GL's defaults: counter-clockwise front faces, back faces culled,
// depth test GL_LESS, black clear colour, filled polygons.
template <class Gl>
void init_gl_state(Gl& gl) {
    gl.viewport(0, 0, kDemoConfig.width, kDemoConfig.height);
    gl.matrix_mode(GL_PROJECTION);
    gl.load_identity();
    const double aspect = static_cast<double>(kDemoConfig.width) / kDemoConfig.height;
    gl.perspective(kFieldOfViewDegrees, aspect, kNearPlane, kFarPlane);
    gl.matrix_mode(GL_MODELVIEW);
    gl.enable(GL_NORMALIZE); // the tube's normals have the length of the ring radius
    gl.enable(GL_DEPTH_TEST);
    gl.enable(GL_CULL_FACE);
    gl.enable(GL_LIGHTING);
    gl.enable(GL_LIGHT0);
}
