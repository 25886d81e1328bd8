// A backend that prints each call as apitrace's text dump does, one string a call, and
// feeds the frame the clock and the keys that a replay asks for.
#pragma once

#include <GL/gl.h>
#include <SDL_events.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// The calls whose arguments belong to the window layer, not to the demo: an expected call
// that ends in "(" matches any arguments.
inline constexpr const char* kSwapCall = "glXSwapBuffers(";

// A float as the dump prints it: seven significant digits.
inline std::string dump_number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

// The name the dump gives an enum the demo sends.
inline std::string dump_enum(GLenum value) {
    struct Name {
        GLenum value;
        const char* name;
    };
    static const Name kNames[] = {
        {GL_FRONT, "GL_FRONT"},       {GL_LINE, "GL_LINE"},       {GL_FILL, "GL_FILL"},
        {GL_LIGHT0, "GL_LIGHT0"},     {GL_AMBIENT, "GL_AMBIENT"}, {GL_DIFFUSE, "GL_DIFFUSE"},
        {GL_POSITION, "GL_POSITION"}, {GL_QUADS, "GL_QUADS"},     {GL_QUAD_STRIP, "GL_QUAD_STRIP"},
    };
    for (const Name& name : kNames) {
        if (name.value == value) {
            return name.name;
        }
    }
    std::fprintf(stderr, "dump_gl: no name for the enum 0x%x\n", value);
    std::exit(2);
}

// The dump's form of a clear mask: its bits' names by rising value.
inline std::string dump_mask(GLbitfield mask) {
    const struct {
        GLbitfield bit;
        const char* name;
    } kBits[] = {{GL_DEPTH_BUFFER_BIT, "GL_DEPTH_BUFFER_BIT"},
                 {GL_STENCIL_BUFFER_BIT, "GL_STENCIL_BUFFER_BIT"},
                 {GL_COLOR_BUFFER_BIT, "GL_COLOR_BUFFER_BIT"}};
    std::string text;
    for (const auto& bit : kBits) {
        if (mask & bit.bit) {
            text += (text.empty() ? "" : " | ") + std::string(bit.name);
        }
    }
    return text;
}

// "{a, b, c}" of count floats.
inline std::string dump_array(const GLfloat* values, int count) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        text += (i ? ", " : "") + dump_number(values[i]);
    }
    return text + "}";
}

struct DumpGl {
    Lines* out;
    std::uint32_t ticks = 0;
    SDLKey key = SDLK_UNKNOWN; // a key the next poll reports pressed, then none

    void call(std::string text) { out->push_back(std::move(text)); }
    std::string xyz(const char* x, GLfloat a, const char* y, GLfloat b, const char* z, GLfloat c) {
        return std::string(x) + " = " + dump_number(a) + ", " + y + " = " + dump_number(b) + ", " +
               z + " = " + dump_number(c);
    }

    std::uint32_t get_ticks() { return ticks; }
    int poll_event(SDL_Event& event) {
        if (key == SDLK_UNKNOWN) {
            return 0;
        }
        event = SDL_Event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        key = SDLK_UNKNOWN;
        return 1;
    }
    void polygon_mode(GLenum face, GLenum mode) {
        call("glPolygonMode(face = " + dump_enum(face) + ", mode = " + dump_enum(mode) + ")");
    }
    void clear(GLbitfield mask) { call("glClear(mask = " + dump_mask(mask) + ")"); }
    void load_identity() { call("glLoadIdentity()"); }
    void translatef(GLfloat x, GLfloat y, GLfloat z) {
        call("glTranslatef(" + xyz("x", x, "y", y, "z", z) + ")");
    }
    void rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
        call("glRotatef(angle = " + dump_number(angle) + ", " + xyz("x", x, "y", y, "z", z) + ")");
    }
    void lightfv(GLenum light, GLenum pname, const GLfloat* params) {
        call("glLightfv(light = " + dump_enum(light) + ", pname = " + dump_enum(pname) +
             ", params = " + dump_array(params, 4) + ")");
    }
    void materialfv(GLenum face, GLenum pname, const GLfloat* params) {
        call("glMaterialfv(face = " + dump_enum(face) + ", pname = " + dump_enum(pname) +
             ", params = " + dump_array(params, 4) + ")");
    }
    void begin(GLenum mode) { call("glBegin(mode = " + dump_enum(mode) + ")"); }
    void normal3f(GLfloat x, GLfloat y, GLfloat z) {
        call("glNormal3f(" + xyz("nx", x, "ny", y, "nz", z) + ")");
    }
    void vertex3f(GLfloat x, GLfloat y, GLfloat z) {
        call("glVertex3f(" + xyz("x", x, "y", y, "z", z) + ")");
    }
    void normal3fv(const GLfloat* v) { call("glNormal3fv(v = " + dump_array(v, 3) + ")"); }
    void vertex3fv(const GLfloat* v) { call("glVertex3fv(v = " + dump_array(v, 3) + ")"); }
    void end() { call("glEnd()"); }
    void swap_buffers() { call(kSwapCall); }
    void set_caption(const char*) {} // the caption is not a GL call
};
