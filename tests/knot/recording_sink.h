// A tube sink that records the stream exactly as GL would receive it.
#pragma once

#include <vector>

#include "common/types.h"

struct TubeVertex {
    Vec3 normal;
    Vec3 position;
};

struct RecordingSink {
    std::vector<std::vector<TubeVertex>> strips;
    int open = 0;      // 1 between begin_strip and end_strip
    int misplaced = 0; // calls out of order: a vertex without a normal, nesting, ...
    int has_normal = 0;
    Vec3 pending{};

    void begin_strip() {
        misplaced += open;
        open = 1;
        strips.emplace_back();
    }
    void normal(const Vec3& n) {
        misplaced += !open || has_normal;
        pending = n;
        has_normal = 1;
    }
    void vertex(const Vec3& v) {
        misplaced += !open || !has_normal;
        strips.back().push_back(TubeVertex{pending, v});
        has_normal = 0;
    }
    void end_strip() {
        misplaced += !open;
        open = 0;
    }
};
