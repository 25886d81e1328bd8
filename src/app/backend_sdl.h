// The real backend, which the demo's frame and start-up draw through: each call goes to GL,
// GLU or SDL as it is. Every *_gl.h function takes its backend as a template parameter, so
// a test or a tool can run the very same frame against calls that record or print instead.
// The calls are those of common/backend_calls.h, and only those. main makes one for the run.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cstdint>

#include "common/backend_calls.h"

struct SdlGl {
    using Enum = GLenum;
    using Mask = GLbitfield;
    using Int = GLint;
    using Float = GLfloat;
    using Floats3 = const GLfloat*;
    using Floats4 = const GLfloat*;
    using Double = GLdouble;

#define OMBRIVEL_SDL_GL_CALL(method, entry, parameters, arguments)                                 \
    void method parameters {                                                                       \
        entry arguments;                                                                           \
    }
    OMBRIVEL_GL_CALLS(OMBRIVEL_SDL_GL_CALL)
#undef OMBRIVEL_SDL_GL_CALL

#define OMBRIVEL_SDL_WINDOW_CALL(result, method, function, parameters, arguments)                  \
    result method parameters {                                                                     \
        return function arguments;                                                                 \
    }
    OMBRIVEL_WINDOW_CALLS(OMBRIVEL_SDL_WINDOW_CALL)
#undef OMBRIVEL_SDL_WINDOW_CALL
};
