// The backend that the frame and the thin layer draw through: each call goes to GL or SDL
// as it is. Every function of the layer takes its backend as a template parameter, so a
// test or a tool can run the very same frame against calls that record or print instead.
//
//   struct Backend {
//       std::uint32_t get_ticks();                // SDL_GetTicks
//       int poll_event(SDL_Event& event);         // SDL_PollEvent: 1 while events wait
//       void polygon_mode(GLenum face, GLenum mode);
//       void clear(GLbitfield mask);
//       void load_identity();
//       void translatef(GLfloat x, GLfloat y, GLfloat z);
//       void rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
//       void lightfv(GLenum light, GLenum pname, const GLfloat* params);
//       void materialfv(GLenum face, GLenum pname, const GLfloat* params);
//       void begin(GLenum mode);
//       void normal3f(GLfloat x, GLfloat y, GLfloat z);
//       void vertex3f(GLfloat x, GLfloat y, GLfloat z);
//       void normal3fv(const GLfloat* v);
//       void vertex3fv(const GLfloat* v);
//       void end();
//       void swap_buffers();                      // SDL_GL_SwapBuffers
//       void set_caption(const char* text);       // SDL_WM_SetCaption
//   };
#pragma once

#include <GL/gl.h>
#include <SDL.h>

#include <cstdint>

struct SdlGl {
    std::uint32_t get_ticks() { return SDL_GetTicks(); }
    int poll_event(SDL_Event& event) { return SDL_PollEvent(&event); }
    void polygon_mode(GLenum face, GLenum mode) { glPolygonMode(face, mode); }
    void clear(GLbitfield mask) { glClear(mask); }
    void load_identity() { glLoadIdentity(); }
    void translatef(GLfloat x, GLfloat y, GLfloat z) { glTranslatef(x, y, z); }
    void rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { glRotatef(angle, x, y, z); }
    void lightfv(GLenum light, GLenum pname, const GLfloat* params) {
        glLightfv(light, pname, params);
    }
    void materialfv(GLenum face, GLenum pname, const GLfloat* params) {
        glMaterialfv(face, pname, params);
    }
    void begin(GLenum mode) { glBegin(mode); }
    void normal3f(GLfloat x, GLfloat y, GLfloat z) { glNormal3f(x, y, z); }
    void vertex3f(GLfloat x, GLfloat y, GLfloat z) { glVertex3f(x, y, z); }
    void normal3fv(const GLfloat* v) { glNormal3fv(v); }
    void vertex3fv(const GLfloat* v) { glVertex3fv(v); }
    void end() { glEnd(); }
    void swap_buffers() { SDL_GL_SwapBuffers(); }
    void set_caption(const char* text) { SDL_WM_SetCaption(text, nullptr); }
};
