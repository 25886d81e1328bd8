// The kinds of the backend's parameters (app/backend_calls.h) as the tests' and the tools'
// backends take them: each keeps the value sent and gives a number that sums it, so that a
// backend made from the list can record, print or sum any call without knowing which it is.
#pragma once

#include <GL/gl.h>

#include <tuple>

struct EnumArg {
    GLenum value;
    EnumArg(GLenum v) : value(v) {}
    double sum() const { return value; }
};
struct MaskArg {
    GLbitfield value;
    MaskArg(GLbitfield v) : value(v) {}
    double sum() const { return value; }
};
struct IntArg {
    GLint value;
    IntArg(GLint v) : value(v) {}
    double sum() const { return value; }
};
struct FloatArg {
    GLfloat value;
    FloatArg(GLfloat v) : value(v) {}
    double sum() const { return value; }
};
struct DoubleArg {
    GLdouble value;
    DoubleArg(GLdouble v) : value(v) {}
    double sum() const { return value; }
};
template <int N>
struct FloatsArg {
    static constexpr int kCount = N;
    const GLfloat* values;
    FloatsArg(const GLfloat* v) : values(v) {}
    double sum() const {
        double total = 0;
        for (int i = 0; i < N; ++i) {
            total += values[i];
        }
        return total;
    }
};

// The sum of a call's arguments, one a call for those without.
template <class... Args>
double sum_of(const std::tuple<Args...>& args) {
    return std::apply([](const auto&... arg) { return (1.0 + ... + arg.sum()); }, args);
}

// The kinds by the names that backend_calls.h gives them, for a backend's class body.
#define OMBRIVEL_TEST_KINDS                                                                        \
    using Enum = EnumArg;                                                                          \
    using Mask = MaskArg;                                                                          \
    using Int = IntArg;                                                                            \
    using Float = FloatArg;                                                                        \
    using Floats3 = FloatsArg<3>;                                                                  \
    using Floats4 = FloatsArg<4>;                                                                  \
    using Double = DoubleArg
