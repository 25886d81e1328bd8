// A backend that prints each call as apitrace's text dump does, one string a call, or
// compares it with a dump's as it comes, and feeds the frame the clock and the events that
// a replay asks for. Made from the list of the backend's calls (common/backend_calls.h).
#pragma once

#include <GL/gl.h>
#include <SDL_events.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "common/backend_calls.h"
#include "tools/backend_kinds.h"

using Lines = std::vector<std::string>;

// The calls whose arguments belong to the window layer or GLU, not to the demo: an expected
// call that ends in "(" matches any arguments.
inline constexpr const char* kSwapCall = "glXSwapBuffers(";
inline constexpr const char* kProjectionCall = "glMultMatrixd(";

// A float as the dump prints it: seven significant digits.
inline std::string dump_number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

// What stands in a printed call for an enum that the list of enums lacks, followed by its
// value: the dump names it, so a call printed with it can never match a dump.
inline constexpr const char* kUnnamedEnum = "<not in OMBRIVEL_GL_ENUMS: ";

// The name the dump gives an enum the demo sends (common/backend_calls.h).
inline std::string dump_enum(GLenum value) {
    struct Name {
        GLenum value;
        const char* name;
    };
#define OMBRIVEL_DUMP_ENUM(name) {name, #name},
    static const Name kNames[] = {OMBRIVEL_GL_ENUMS(OMBRIVEL_DUMP_ENUM)};
#undef OMBRIVEL_DUMP_ENUM
    for (const Name& name : kNames) {
        if (name.value == value) {
            return name.name;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s0x%04x>", kUnnamedEnum, value);
    return text;
}

// The first of calls that sends an enum the list of enums lacks, or null.
inline const std::string* unnamed_enum_in(const Lines& calls) {
    for (const std::string& call : calls) {
        if (call.find(kUnnamedEnum) != std::string::npos) {
            return &call;
        }
    }
    return nullptr;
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

// Each kind of argument as the dump prints it.
inline std::string dump_value(const EnumArg& arg) {
    return dump_enum(arg.value);
}
inline std::string dump_value(const MaskArg& arg) {
    return dump_mask(arg.value);
}
inline std::string dump_value(const IntArg& arg) {
    return std::to_string(arg.value);
}
inline std::string dump_value(const FloatArg& arg) {
    return dump_number(arg.value);
}
template <int N>
std::string dump_value(const FloatsArg<N>& arg) {
    return dump_array(arg.values, N);
}

// The names in a list's "(name, ...)".
inline std::vector<std::string> names_of(const std::string& list) {
    std::vector<std::string> names;
    for (std::size_t from = 1; from < list.size();) {
        const std::size_t end = list.find_first_of(",)", from);
        if (end > from) {
            names.push_back(list.substr(from, end - from));
        }
        from = end + 2; // past ", "
    }
    return names;
}

// "entry(name = value, ...)".
template <class... Args>
std::string dump_call(const char* entry, const std::vector<std::string>& names,
                      const std::tuple<Args...>& args) {
    std::string text = std::string(entry) + "(";
    std::size_t i = 0;
    std::apply(
        [&](const auto&... arg) {
            ((text += (i ? ", " : "") + names[i] + " = " + dump_value(arg), ++i), ...);
        },
        args);
    return text + ")";
}

// The arguments of gluPerspective, which the dump shows as the matrix it multiplies by.
struct Perspective {
    double fovy, aspect, z_near, z_far;
};

// Whether a dump's call is the one printed; see kSwapCall.
inline bool matches(const std::string& dumped, const std::string& printed) {
    return printed.back() == '(' ? dumped.compare(0, printed.size(), printed) == 0
                                 : dumped == printed;
}

struct DumpGl {
    OMBRIVEL_TEST_KINDS;

    Lines* out;                      // the calls in order; unused while compared
    std::uint32_t ticks = 0;         // what the clock says
    std::vector<SDL_Event> events{}; // what the polls report, in order, then nothing
    Perspective projection{};        // the last perspective sent
    const Lines* compared = nullptr; // a dump's calls, to compare each call with as it comes
    std::size_t matched = 0;         // while compared: the calls so far that match the dump's
    std::string differing{};         // while compared: the first call that does not
    std::size_t polled = 0;          // events reported so far

    // Whether the calls still count: not once one has differed from the dump's.
    bool listening() const { return differing.empty(); }

    void call(std::string text) {
        if (compared == nullptr) {
            out->push_back(std::move(text));
        } else if (!listening()) {
            return;
        } else if (matched < compared->size() && matches((*compared)[matched], text)) {
            ++matched;
        } else {
            differing = std::move(text);
        }
    }

#define OMBRIVEL_DUMP_GL_CALL(method, entry, parameters, arguments)                                \
    void method parameters {                                                                       \
        static const std::vector<std::string> names = names_of(#arguments);                        \
        if (listening()) {                                                                         \
            call(dump_call(#entry, names, std::make_tuple arguments));                             \
        }                                                                                          \
    }
    OMBRIVEL_GL_CALLS(OMBRIVEL_DUMP_GL_CALL)
#undef OMBRIVEL_DUMP_GL_CALL

    std::uint32_t get_ticks() {
        return ticks;
    }
    int poll_event(SDL_Event& event) {
        if (polled == events.size()) {
            return 0;
        }
        event = events[polled++];
        return 1;
    }
    void perspective(Double fovy, Double aspect, Double z_near, Double z_far) {
        projection = {fovy.value, aspect.value, z_near.value, z_far.value};
        call(kProjectionCall);
    }
    void swap_buffers() {
        call(kSwapCall);
    }
    void set_caption(const char*) {} // the caption is not a GL call
};

// The entry points the backend's calls show as in a dump: the GL calls' own, and those of
// the window calls that reach GL.
inline std::vector<std::string> dumped_entry_points() {
#define OMBRIVEL_DUMP_ENTRY(method, entry, parameters, arguments) #entry "(",
    std::vector<std::string> entries = {OMBRIVEL_GL_CALLS(OMBRIVEL_DUMP_ENTRY)};
#undef OMBRIVEL_DUMP_ENTRY
    entries.push_back(kProjectionCall);
    entries.push_back(kSwapCall);
    return entries;
}
