// The scene around the knot: the light, the backdrop square and the knot's material.
#pragma once

#include <GL/gl.h>

#include "common/globals.h"
#include "stage/fade.h"

inline constexpr GLfloat kLightAmbient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr GLfloat kLightDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
// A directional light from in front, a little above and to the right.
inline constexpr GLfloat kLightPosition[4] = {0.1f, 0.5f, 2.0f, 0.0f};

// Half the backdrop's side and its depth, in eye units: 13 units from the eye it is
// wider than the view (about 14.4 by 10.8 units there), so it fills the window.
inline constexpr GLfloat kBackdropHalf = 9.0f;
inline constexpr GLfloat kBackdropZ = -9.0f;

// Makes colour the diffuse colour of what is drawn next, fully opaque.
template <class Gl>
void set_diffuse(Gl& gl, Rgb colour) {
    const GLfloat diffuse[4] = {colour.r, colour.g, colour.b, 1.0f};
    gl.materialfv(GL_FRONT, GL_DIFFUSE, diffuse);
}

// Draws the backdrop square, facing the viewer.
template <class Gl>
void draw_backdrop(Gl& gl) {
    gl.begin(GL_QUADS);
    gl.normal3f(0.0f, 0.0f, 1.0f);
    gl.vertex3f(-kBackdropHalf, -kBackdropHalf, kBackdropZ);
    gl.vertex3f(kBackdropHalf, -kBackdropHalf, kBackdropZ);
    gl.vertex3f(kBackdropHalf, kBackdropHalf, kBackdropZ);
    gl.vertex3f(-kBackdropHalf, kBackdropHalf, kBackdropZ);
    gl.end();
}

// Sets light 0, draws the backdrop square, sets the knot's material, then fades the
// backdrop colour (g_demo) toward the knot's (g_knot) by delta_ms. Runs under the
// camera translation alone, so light and backdrop stay fixed on screen.
template <class Gl>
void stage_step(Gl& gl, int delta_ms, int& fade_timer) {
    gl.lightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
    gl.lightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse);
    gl.lightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
    set_diffuse(gl, backdrop_diffuse(g_demo.backdrop_colour));
    draw_backdrop(gl);
    set_diffuse(gl, g_knot.colour);
    g_demo.backdrop_colour =
        fade_toward(g_demo.backdrop_colour, g_knot.colour, fade_timer, delta_ms);
}
