// The three-float vector and the little arithmetic the tube is built with.
#pragma once

#include <cmath>
#include <type_traits>

// A point, a ring offset (which doubles as the vertex normal) or a vertex position.
struct Vec3 {
    float x, y, z;
};

// GL is handed a Vec3 as a pointer to three packed floats.
static_assert(sizeof(Vec3) == 3 * sizeof(float) && std::is_standard_layout<Vec3>::value,
              "Vec3 must be three packed floats");

// a + b, component by component.
inline Vec3 add(Vec3 a, Vec3 b) {
    return Vec3{a.x + b.x, a.y + b.y, a.z + b.z};
}

// a - b, component by component.
inline Vec3 sub(Vec3 a, Vec3 b) {
    return Vec3{a.x - b.x, a.y - b.y, a.z - b.z};
}

// The cross product a × b.
inline Vec3 cross(Vec3 a, Vec3 b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// v scaled to length 1; v must not be zero.
inline Vec3 unit(Vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return Vec3{v.x / length, v.y / length, v.z / length};
}
