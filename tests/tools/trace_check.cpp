// Checks a text dump of the demo's GL calls against what the demo's own core computes.
//
//   apitrace dump --color=never demo.trace | trace_check FIRST_SEED
//
// The demo was started with its clock pinned (faketime) to FIRST_SEED, so its seed is
// one of the kSeedWindow seconds from there: the one whose first knot has the colour
// of the first frame's knot, which makes the whole knot sequence known. Each frame's elapsed time
// is read back from its spin angle; from those times every call of every frame is rebuilt (light,
// backdrop fade, material, drop offset, spin, all 33,792 normals and vertices) and must match the
// dump as printed. The wobble switch (O) is the one thing the dump alone decides: a frame whose
// tube matches only with the switch flipped records a flip.
//
// Prints "seed S", then "frames N" at the end, and on the way "wobble off at frame K" / "wobble on
// at frame K" and "polygon mode GL_LINE at frame K" for what the keys did; exits 1 on the first
// mismatch.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "knot/knot_params.h"
#include "knot/tube.h"
#include "stage/fade.h"

namespace {

using Lines = std::vector<std::string>;

constexpr std::uint32_t kSeedWindow = 40; // seconds the demo may take to read its clock

// A float as the dump prints it: seven significant digits.
std::string num(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

std::string vec3(const char* call, Vec3 v) {
    return std::string(call) + "(v = {" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + "})";
}

std::string diffuse(Rgb c) {
    return "glMaterialfv(face = GL_FRONT, pname = GL_DIFFUSE, params = {" + num(c.r) + ", " +
           num(c.g) + ", " + num(c.b) + ", 1})";
}

std::string translate_y(float y) {
    return "glTranslatef(x = 0, y = " + num(y) + ", z = 0)";
}

std::string spin(float degrees) {
    return "glRotatef(angle = " + num(degrees) + ", x = 0, y = 1, z = 0)";
}

struct DumpSink {
    Lines* out;
    void begin_strip() { out->push_back("glBegin(mode = GL_QUAD_STRIP)"); }
    void normal(const Vec3& n) { out->push_back(vec3("glNormal3fv", n)); }
    void vertex(const Vec3& v) { out->push_back(vec3("glVertex3fv", v)); }
    void end_strip() { out->push_back("glEnd()"); }
};

// The demo's state as the checker replays it.
struct Replay {
    int seeded = 0;
    Rng rng;
    KnotParams knot;
    DemoState demo = kInitialDemoState;
    int fade_timer = kInitialFadeTimer;
    DropCycle drop = kInitialDropCycle;
    std::uint32_t elapsed_ms = 0;
    std::uint32_t spin_ms = 0;
    int frame = 0;
};

const Lines kStartup = {
    "glViewport(x = 0, y = 0, width = 1024, height = 768)",
    "glMatrixMode(mode = GL_PROJECTION)",
    "glLoadIdentity()",
    "glMultMatrixd",
    "glMatrixMode(mode = GL_MODELVIEW)",
    "glEnable(cap = GL_NORMALIZE)",
    "glEnable(cap = GL_DEPTH_TEST)",
    "glEnable(cap = GL_CULL_FACE)",
    "glEnable(cap = GL_LIGHTING)",
    "glEnable(cap = GL_LIGHT0)",
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "trace_check: %s\n", what.c_str());
    std::exit(1);
}

// The projection gluPerspective(45, 4/3, 0.1f, 1024) produces, column-major.
void check_projection(const std::string& call) {
    const double near = 0.1f, far = 1024.0, aspect = 1024.0 / 768.0;
    const double f = 1.0 / std::tan(45.0 / 2 * 3.14159265358979323846 / 180);
    const double expected[16] = {f / aspect,
                                 0,
                                 0,
                                 0,
                                 0,
                                 f,
                                 0,
                                 0,
                                 0,
                                 0,
                                 -(far + near) / (far - near),
                                 -1,
                                 0,
                                 0,
                                 -2 * far * near / (far - near),
                                 0};
    const char* cursor = std::strchr(call.c_str(), '{');
    for (int i = 0; i < 16; ++i) {
        if (cursor == nullptr) {
            fail("projection matrix has fewer than 16 entries: " + call);
        }
        const double value = std::strtod(cursor + 1, nullptr);
        if (std::fabs(value - expected[i]) > 1e-12 * (1 + std::fabs(expected[i]))) {
            fail("projection entry " + std::to_string(i) + " is " + std::to_string(value));
        }
        cursor = std::strchr(cursor + 1, ',');
    }
}

// The entry points the demo calls. Everything else in a dump is the window layer's own:
// GLX, and where SDL 1.2 is provided by a compatibility layer, the off-screen framebuffer
// that layer renders into and blits to the window at every swap.
const char* const kDemoCalls[] = {
    "glViewport(", "glMatrixMode(", "glLoadIdentity(", "glMultMatrixd(", "glEnable(",
    "glClear(mask = GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT)", "glTranslatef(", "glLightfv(",
    "glMaterialfv(", "glBegin(", "glNormal3f(", "glVertex3f(", "glEnd(", "glRotatef(",
    "glNormal3fv(", "glVertex3fv(", "glPolygonMode(", "glXSwapBuffers(",
};

bool is_demo_call(const std::string& call) {
    for (const char* name : kDemoCalls) {
        if (call.compare(0, std::strlen(name), name) == 0) {
            return true;
        }
    }
    return false;
}

// One call of the dump, without its number; empty for what the checker passes over:
// comments, apitrace's own fake calls, and calls the demo does not make.
std::string call_of(const std::string& line) {
    std::size_t start = 0;
    while (start < line.size() && std::isdigit(static_cast<unsigned char>(line[start]))) {
        ++start;
    }
    if (start == 0 || start >= line.size() || line.find("// fake") != std::string::npos) {
        return "";
    }
    std::string call = line.substr(start + 1);
    return is_demo_call(call) ? call : "";
}

// The demo's start-up: its last calls before the first frame. A window layer may clear
// and set the viewport before it.
void check_startup(const Lines& calls) {
    if (calls.size() < kStartup.size()) {
        fail("start-up has " + std::to_string(calls.size()) + " calls, expected " +
             std::to_string(kStartup.size()));
    }
    const std::size_t from = calls.size() - kStartup.size();
    for (std::size_t i = 0; i < kStartup.size(); ++i) {
        if (calls[from + i].compare(0, kStartup[i].size(), kStartup[i]) != 0) {
            fail("start-up call " + std::to_string(i) + " is " + calls[from + i]);
        }
    }
    check_projection(calls[from + 3]);
}

// The frame's elapsed time modulo one turn, read back from its spin angle.
std::uint32_t spin_ms_of(const Lines& calls) {
    for (const std::string& call : calls) {
        if (call.compare(0, 18, "glRotatef(angle = ") == 0 &&
            call.find("y = 1") != std::string::npos) {
            const double degrees = std::strtod(call.c_str() + 18, nullptr);
            return static_cast<std::uint32_t>(std::lround(degrees / kSpinDegreesPerMs)) %
                   kSpinPeriodMs;
        }
    }
    fail("frame without a spin");
}

// Everything a frame sends from the clear to the tube, given the frame's clock.
Lines expected_frame(Replay& r, int delta_ms, float phase, int wobble_enabled) {
    Lines out = {"glClear(mask = GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT)",
                 "glLoadIdentity()",
                 "glTranslatef(x = 0, y = 0, z = -4)",
                 "glLightfv(light = GL_LIGHT0, pname = GL_AMBIENT, params = {1, 1, 1, 1})",
                 "glLightfv(light = GL_LIGHT0, pname = GL_DIFFUSE, params = {0.8, 0.8, 0.8, 1})",
                 "glLightfv(light = GL_LIGHT0, pname = GL_POSITION, params = {0.1, 0.5, 2, 0})",
                 diffuse(backdrop_diffuse(r.demo.backdrop_colour)),
                 "glBegin(mode = GL_QUADS)",
                 "glNormal3f(nx = 0, ny = 0, nz = 1)",
                 "glVertex3f(x = -9, y = -9, z = -9)",
                 "glVertex3f(x = 9, y = -9, z = -9)",
                 "glVertex3f(x = 9, y = 9, z = -9)",
                 "glVertex3f(x = -9, y = 9, z = -9)",
                 "glEnd()",
                 diffuse(r.knot.colour)};
    r.demo.backdrop_colour =
        fade_toward(r.demo.backdrop_colour, r.knot.colour, r.fade_timer, delta_ms);
    const DropFrame drop = advance_drop(r.drop, delta_ms);
    if (drop.translated) {
        out.push_back(translate_y(drop.offset));
    }
    if (drop.knot_ended) {
        r.knot = draw_knot(r.rng);
    }
    out.push_back("glRotatef(angle = 30, x = 1, y = 0, z = 0)");
    out.push_back(spin(spin_degrees(r.spin_ms)));
    const TubeShape shape{r.knot.p,
                          r.knot.q,
                          r.knot.height_scale,
                          r.knot.radius,
                          r.knot.wobble_freq,
                          r.knot.wobble_speed,
                          wobble_enabled,
                          phase,
                          kDemoConfig.look_ahead};
    DumpSink sink{&out};
    stream_tube(shape, sink);
    return out;
}

// The index of the first call that differs, or -1.
long first_difference(const Lines& actual, std::size_t from, const Lines& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (from + i >= actual.size() || actual[from + i] != expected[i]) {
            return static_cast<long>(i);
        }
    }
    return from + expected.size() == actual.size() - 1 ? -1 : static_cast<long>(expected.size());
}

// Finds the seed whose first knot has the colour of the first frame's knot material (the
// second material of the frame) and starts the replay from it.
void seed_replay(Replay& r, std::uint32_t first_seed, const Lines& calls) {
    int materials = 0;
    for (const std::string& call : calls) {
        if (call.compare(0, 12, "glMaterialfv") != 0 || ++materials < 2) {
            continue;
        }
        for (std::uint32_t seed = first_seed; seed < first_seed + kSeedWindow; ++seed) {
            r.rng = seed_random(seed);
            r.knot = draw_knot(r.rng);
            if (call == diffuse(r.knot.colour)) {
                std::printf("seed %u\n", seed);
                r.seeded = 1;
                return;
            }
        }
        fail("no seed from " + std::to_string(first_seed) + " draws a first knot of " + call);
    }
    fail("the first frame sets no knot material");
}

void check_frame(Replay& r, std::uint32_t first_seed, const Lines& calls) {
    if (!r.seeded) {
        seed_replay(r, first_seed, calls);
    }
    std::size_t first = 0;
    while (first < calls.size() && calls[first].compare(0, 13, "glPolygonMode") == 0) {
        const bool line = calls[first].find("GL_LINE") != std::string::npos;
        std::printf("polygon mode %s at frame %d\n", line ? "GL_LINE" : "GL_FILL", r.frame);
        ++first;
    }
    const std::uint32_t spin_ms = spin_ms_of(calls);
    const int delta_ms = static_cast<int>((spin_ms + kSpinPeriodMs - r.spin_ms) % kSpinPeriodMs);
    r.spin_ms = spin_ms;
    r.elapsed_ms += static_cast<std::uint32_t>(delta_ms);
    const float phase = wobble_phase(r.elapsed_ms);
    const Replay before = r;
    Lines expected = expected_frame(r, delta_ms, phase, r.demo.wobble_enabled);
    long diff = first_difference(calls, first, expected);
    if (diff >= 0) { // perhaps O was pressed before this frame
        Replay flipped = before;
        flipped.demo.wobble_enabled = !flipped.demo.wobble_enabled;
        Lines other = expected_frame(flipped, delta_ms, phase, flipped.demo.wobble_enabled);
        if (first_difference(calls, first, other) < 0) {
            std::printf("wobble %s at frame %d\n", flipped.demo.wobble_enabled ? "on" : "off",
                        r.frame);
            r = flipped;
            diff = -1;
        }
    }
    if (diff >= 0) {
        const std::size_t at = first + static_cast<std::size_t>(diff);
        fail("frame " + std::to_string(r.frame) + " (elapsed " + std::to_string(r.elapsed_ms) +
             " ms), call " + std::to_string(at) + ": got '" + (at < calls.size() ? calls[at] : "") +
             "', expected '" +
             (static_cast<std::size_t>(diff) < expected.size() ? expected[diff] : "the swap") +
             "'");
    }
    if (calls.back().compare(0, 14, "glXSwapBuffers") != 0) {
        fail("frame " + std::to_string(r.frame) + " does not end in a buffer swap");
    }
    ++r.frame;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: apitrace dump --color=never TRACE | trace_check FIRST_SEED\n");
        return 2;
    }
    const auto first_seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    Replay replay;

    Lines calls;
    bool started = false;
    std::string line;
    std::ios::sync_with_stdio(false);
    while (std::getline(std::cin, line)) {
        std::string call = call_of(line);
        if (call.empty()) {
            continue;
        }
        if (!started) { // the start-up ends with the last enable
            calls.push_back(std::move(call));
            if (calls.back() == kStartup.back()) {
                check_startup(calls);
                calls.clear();
                started = true;
            }
            continue;
        }
        const bool swap = call.compare(0, 14, "glXSwapBuffers") == 0;
        calls.push_back(std::move(call));
        if (swap) {
            check_frame(replay, first_seed, calls);
            calls.clear();
        }
    }
    if (replay.frame == 0) {
        fail("no complete frame in the dump");
    }
    std::printf("frames %d\n", replay.frame);
    return 0;
}
