#include "app/window_sdl.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cstdio>

#include "common/types.h"

namespace {

constexpr double kFieldOfViewDegrees = 45.0; // vertical
constexpr float kNearPlane = 0.1f;
constexpr double kFarPlane = 1024.0;

} // namespace

int open_window() {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "ombrivel4k: cannot initialise SDL: %s\n", SDL_GetError());
        return 0;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    if (SDL_SetVideoMode(kDemoConfig.width, kDemoConfig.height, 32,
                         SDL_HWSURFACE | SDL_OPENGL | SDL_ANYFORMAT | SDL_DOUBLEBUF) == nullptr) {
        std::fprintf(stderr, "ombrivel4k: cannot open the %dx%d OpenGL window: %s\n",
                     kDemoConfig.width, kDemoConfig.height, SDL_GetError());
        SDL_Quit();
        return 0;
    }
    return 1;
}

void init_gl_state() {
    glViewport(0, 0, kDemoConfig.width, kDemoConfig.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = static_cast<double>(kDemoConfig.width) / kDemoConfig.height;
    gluPerspective(kFieldOfViewDegrees, aspect, kNearPlane, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_NORMALIZE); // the tube's normals have the length of the ring radius
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}
