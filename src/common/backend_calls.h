// Every call of the backend, listed once, where every layer that calls through it sees it.
// The real backend (app/backend_sdl.h), the tests' and the tools' backends and the trace
// checker's filter are all made from these lists, so a call that the frame or the start-up
// makes exists in all of them or in none, and one the lists lack does not compile.
//
// OMBRIVEL_GL_CALLS(X): the GL calls, each X(method, entry point, (parameters), (arguments)),
// the arguments being the parameters' names as the entry point takes them. They return
// nothing. A parameter's type is a kind that each backend defines for itself:
//   Enum (GLenum), Mask (GLbitfield), Int (GLint), Float (GLfloat),
//   Floats3 and Floats4 (const GLfloat*, to 3 and 4 floats), Double (GLdouble),
// so that the real backend takes a GL value as it is and a printing one knows how to print it.
#pragma once

#define OMBRIVEL_GL_CALLS(X)                                                                       \
    X(viewport, glViewport, (Int x, Int y, Int width, Int height), (x, y, width, height))          \
    X(matrix_mode, glMatrixMode, (Enum mode), (mode))                                              \
    X(enable, glEnable, (Enum cap), (cap))                                                         \
    X(polygon_mode, glPolygonMode, (Enum face, Enum mode), (face, mode))                           \
    X(clear, glClear, (Mask mask), (mask))                                                         \
    X(load_identity, glLoadIdentity, (), ())                                                       \
    X(translatef, glTranslatef, (Float x, Float y, Float z), (x, y, z))                            \
    X(rotatef, glRotatef, (Float angle, Float x, Float y, Float z), (angle, x, y, z))              \
    X(lightfv, glLightfv, (Enum light, Enum pname, Floats4 params), (light, pname, params))        \
    X(materialfv, glMaterialfv, (Enum face, Enum pname, Floats4 params), (face, pname, params))    \
    X(begin, glBegin, (Enum mode), (mode))                                                         \
    X(normal3f, glNormal3f, (Float nx, Float ny, Float nz), (nx, ny, nz))                          \
    X(vertex3f, glVertex3f, (Float x, Float y, Float z), (x, y, z))                                \
    X(normal3fv, glNormal3fv, (Floats3 v), (v))                                                    \
    X(vertex3fv, glVertex3fv, (Floats3 v), (v))                                                    \
    X(end, glEnd, (), ())

// The GL enums those calls are sent with, for the backends that print them by name.
// clang-format off
#define OMBRIVEL_GL_ENUMS(X) \
    X(GL_FRONT) \
    X(GL_LINE) \
    X(GL_FILL) \
    X(GL_LIGHT0) \
    X(GL_AMBIENT) \
    X(GL_DIFFUSE) \
    X(GL_POSITION) \
    X(GL_QUADS) \
    X(GL_QUAD_STRIP) \
    X(GL_PROJECTION) \
    X(GL_MODELVIEW) \
    X(GL_NORMALIZE) \
    X(GL_DEPTH_TEST) \
    X(GL_CULL_FACE) \
    X(GL_LIGHTING)
// clang-format on

// OMBRIVEL_WINDOW_CALLS(X): the calls of the window layer and of GLU, which each backend
// answers in its own way (a clock, keys, a caption), each
// X(result, method, function, (parameters), (arguments)): SDL_GetTicks, the clock in ms;
// SDL_PollEvent, 1 while events wait; gluPerspective, the projection; the buffer swap; the
// window caption.
#define OMBRIVEL_WINDOW_CALLS(X)                                                                   \
    X(std::uint32_t, get_ticks, SDL_GetTicks, (), ())                                              \
    X(int, poll_event, SDL_PollEvent, (SDL_Event & event), (&event))                               \
    X(void, perspective, gluPerspective,                                                           \
      (Double fovy, Double aspect, Double z_near, Double z_far), (fovy, aspect, z_near, z_far))    \
    X(void, swap_buffers, SDL_GL_SwapBuffers, (), ())                                              \
    X(void, set_caption, SDL_WM_SetCaption, (const char* text), (text, nullptr))
