#include "stage/stage_gl.h"

#include <GL/gl.h>

#include "common/globals.h"
#include "stage/fade.h"

namespace {

const GLfloat kLightAmbient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat kLightDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
// A directional light from in front, a little above and to the right.
const GLfloat kLightPosition[4] = {0.1f, 0.5f, 2.0f, 0.0f};

// Half the backdrop's side and its depth, in eye units: 13 units from the eye it is
// wider than the view (about 14.4 by 10.8 units there), so it fills the window.
constexpr GLfloat kBackdropHalf = 9.0f;
constexpr GLfloat kBackdropZ = -9.0f;

void set_diffuse(Rgb colour) {
    const GLfloat diffuse[4] = {colour.r, colour.g, colour.b, 1.0f};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
}

void draw_backdrop() {
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glVertex3f(-kBackdropHalf, -kBackdropHalf, kBackdropZ);
    glVertex3f(kBackdropHalf, -kBackdropHalf, kBackdropZ);
    glVertex3f(kBackdropHalf, kBackdropHalf, kBackdropZ);
    glVertex3f(-kBackdropHalf, kBackdropHalf, kBackdropZ);
    glEnd();
}

} // namespace

void stage_step(int delta_ms, int& fade_timer) {
    glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
    set_diffuse(backdrop_diffuse(g_demo.backdrop_colour));
    draw_backdrop();
    set_diffuse(g_knot.colour);
    g_demo.backdrop_colour =
        fade_toward(g_demo.backdrop_colour, g_knot.colour, fade_timer, delta_ms);
}
