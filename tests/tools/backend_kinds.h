// The kinds of the backend's parameters (common/backend_calls.h) as the tests' and the tools'
// backends take them: each keeps the value sent and gives a number that sums it, so that a
// backend made from the list can record, print or sum any call without knowing which it is.
#pragma once

#include <GL/gl.h>

#include <tuple>

// A single value of type T; Tag keeps kinds of one C type (an enum, a mask) apart.
template <class T, char Tag>
struct ScalarArg {
    T value;
    ScalarArg(T v) : value(v) {}
    double sum() const { return value; }
};
using EnumArg = ScalarArg<GLenum, 'e'>;
using MaskArg = ScalarArg<GLbitfield, 'm'>;
using IntArg = ScalarArg<GLint, 'i'>;
using FloatArg = ScalarArg<GLfloat, 'f'>;
using DoubleArg = ScalarArg<GLdouble, 'd'>;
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

// The kinds by the names that common/backend_calls.h gives them, for a backend's class body.
#define OMBRIVEL_TEST_KINDS                                                                        \
    using Enum = EnumArg;                                                                          \
    using Mask = MaskArg;                                                                          \
    using Int = IntArg;                                                                            \
    using Float = FloatArg;                                                                        \
    using Floats3 = FloatsArg<3>;                                                                  \
    using Floats4 = FloatsArg<4>;                                                                  \
    using Double = DoubleArg
