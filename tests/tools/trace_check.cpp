// Checks a text dump of the demo's GL calls against what the demo's own core computes.
//
//   apitrace dump --color=never demo.trace | trace_check FIRST_SEED
//
// The demo was started with its clock pinned (faketime) to FIRST_SEED, so its seed is
// one of the kSeedWindow seconds from there: the one whose first knot has the colour
// of the first frame's knot, which makes the whole knot sequence known. Each frame's elapsed time
// is read back from its spin angle; at those times the demo's own frame runs against a backend
// that prints its calls as the dump does (light, backdrop fade, material, drop offset, spin, all
// 33,792 normals and vertices, the swap), and the dump must match it as printed. The wobble switch
// (O) is the one thing the dump alone decides: a frame that matches only when the replay presses
// O before it records a flip. The polygon mode calls that W sends open a frame and are reported.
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

#include "app/frame.h"
#include "app/gl_state.h"
#include "common/globals.h"
#include "knot/current_knot.h"
#include "stage/stage_gl.h"
#include "tools/dump_gl.h"

namespace {

constexpr std::uint32_t kSeedWindow = 40; // seconds the demo may take to read its clock

// The demo's state as the checker replays it: the loop's own, and the demo's globals.
struct Replay {
    int seeded = 0;
    LoopState loop = start_loop(0);
    KnotParams knot{};
    DemoState demo = kInitialDemoState;
    Rng random{0};
    int frame = 0;
};

// Puts the replay's globals in place for a run of the demo's code, and takes them back.
void enter(const Replay& r) {
    g_knot = r.knot;
    g_demo = r.demo;
    g_random = r.random;
}
void leave(Replay& r) {
    r.knot = g_knot;
    r.demo = g_demo;
    r.random = g_random;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "trace_check: %s\n", what.c_str());
    std::exit(1);
}

// The matrix that gluPerspective multiplies by for these arguments, column-major.
void check_projection(const std::string& call, const Perspective& projection) {
    const double near = projection.z_near, far = projection.z_far, aspect = projection.aspect;
    const double f = 1.0 / std::tan(projection.fovy / 2 * 3.14159265358979323846 / 180);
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

// The demo's start-up as the dump shows it: its GL state, set through the printing backend.
struct Startup {
    Lines calls;
    Perspective projection;
};

Startup expected_startup() {
    Startup startup;
    DumpGl gl{&startup.calls};
    init_gl_state(gl);
    startup.projection = gl.projection;
    return startup;
}

// The entry points the window layer calls as well: a dump shows the window layer's own
// calls of them too (where SDL 1.2 is provided by a compatibility layer, in the off-screen
// framebuffer that it renders into and blits to the window at every swap), so only the
// calls that the demo's frame sends as they are count as the demo's.
const char* const kSharedEntryPoints[] = {"glClear("};

bool is_shared(const std::string& entry) {
    for (const char* shared : kSharedEntryPoints) {
        if (entry == shared) {
            return true;
        }
    }
    return false;
}

// Which calls of a dump are the demo's: those of the backend's entry points (dump_gl.h),
// and of the entry points the window layer shares, only the demo's own calls, as a frame
// sends them. Everything else in a dump is the window layer's own: GLX, and the
// compatibility layer's framebuffer.
struct DemoCalls {
    std::vector<std::string> prefixes; // a call that starts with one is the demo's
    Lines exact;                       // a call of a shared entry point, as the demo sends it

    bool has(const std::string& call) const {
        for (const std::string& prefix : prefixes) {
            if (call.compare(0, prefix.size(), prefix) == 0) {
                return true;
            }
        }
        for (const std::string& own : exact) {
            if (call == own) {
                return true;
            }
        }
        return false;
    }
};

// Runs one frame of a first knot to learn how the demo calls the shared entry points; the
// demo's globals are put back as they were.
DemoCalls demo_calls() {
    DemoCalls demo;
    for (const std::string& entry : dumped_entry_points()) {
        if (!is_shared(entry)) {
            demo.prefixes.push_back(entry);
        }
    }
    Replay saved;
    leave(saved);
    Lines frame;
    DumpGl gl{&frame, 1000};
    seed_knots(0);
    new_knot(gl);
    LoopState loop = start_loop(0);
    run_frame(gl, loop);
    enter(saved);
    for (const std::string& call : frame) {
        const std::string entry = call.substr(0, call.find('(') + 1);
        if (is_shared(entry)) {
            demo.exact.push_back(call);
        }
    }
    return demo;
}

// One call of the dump, without its number; empty for what the checker passes over:
// comments, apitrace's own fake calls, and calls the demo does not make.
std::string call_of(const std::string& line, const DemoCalls& demo) {
    std::size_t start = 0;
    while (start < line.size() && std::isdigit(static_cast<unsigned char>(line[start]))) {
        ++start;
    }
    if (start == 0 || start >= line.size() || line.find("// fake") != std::string::npos) {
        return "";
    }
    std::string call = line.substr(start + 1);
    return demo.has(call) ? call : "";
}

// The demo's start-up: its last calls before the first frame. A window layer may clear
// and set the viewport before it.
void check_startup(const Lines& calls, const Startup& startup) {
    const Lines& expected = startup.calls;
    if (calls.size() < expected.size()) {
        fail("start-up has " + std::to_string(calls.size()) + " calls, expected " +
             std::to_string(expected.size()));
    }
    const std::size_t from = calls.size() - expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (calls[from + i].compare(0, expected[i].size(), expected[i]) != 0) {
            fail("start-up call " + std::to_string(i) + " is " + calls[from + i]);
        }
        if (expected[i] == kProjectionCall) {
            check_projection(calls[from + i], startup.projection);
        }
    }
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

// Everything the demo's frame sends at ticks, with key pressed before it (or none).
Lines expected_frame(Replay& r, std::uint32_t ticks, SDLKey key) {
    Lines out;
    DumpGl gl{&out, ticks, key};
    enter(r);
    run_frame(gl, r.loop);
    leave(r);
    return out;
}

// Whether the dump's call is the one expected; see kSwapCall.
bool matches(const std::string& actual, const std::string& expected) {
    return expected.back() == '(' ? actual.compare(0, expected.size(), expected) == 0
                                  : actual == expected;
}

// The index of the first call that differs, or -1.
long first_difference(const Lines& actual, std::size_t from, const Lines& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (from + i >= actual.size() || !matches(actual[from + i], expected[i])) {
            return static_cast<long>(i);
        }
    }
    return from + expected.size() == actual.size() ? -1 : static_cast<long>(expected.size());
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
            Lines knot_material;
            DumpGl gl{&knot_material};
            seed_knots(seed);
            new_knot(gl);
            set_diffuse(gl, g_knot.colour);
            if (call == knot_material.back()) {
                std::printf("seed %u\n", seed);
                leave(r);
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
    const auto delta_ms = (spin_ms + kSpinPeriodMs - r.loop.spin_ms) % kSpinPeriodMs;
    const std::uint32_t ticks = r.loop.start_ticks + r.loop.prev_elapsed_ms + delta_ms;
    const Replay before = r;
    Lines expected = expected_frame(r, ticks, SDLK_UNKNOWN);
    long diff = first_difference(calls, first, expected);
    if (diff >= 0) { // perhaps O was pressed before this frame
        Replay flipped = before;
        Lines other = expected_frame(flipped, ticks, SDLK_o);
        if (first_difference(calls, first, other) < 0) {
            std::printf("wobble %s at frame %d\n", flipped.demo.wobble_enabled ? "on" : "off",
                        r.frame);
            r = flipped;
            diff = -1;
        }
    }
    if (diff >= 0) {
        const std::size_t at = first + static_cast<std::size_t>(diff);
        fail("frame " + std::to_string(r.frame) + " (elapsed " +
             std::to_string(r.loop.prev_elapsed_ms) + " ms), call " + std::to_string(at) +
             ": got '" + (at < calls.size() ? calls[at] : "") + "', expected '" +
             (static_cast<std::size_t>(diff) < expected.size() ? expected[diff]
                                                               : "the frame's end") +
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
    const Startup startup = expected_startup();
    const DemoCalls demo = demo_calls();

    Lines calls;
    bool started = false;
    std::string line;
    std::ios::sync_with_stdio(false);
    while (std::getline(std::cin, line)) {
        std::string call = call_of(line, demo);
        if (call.empty()) {
            continue;
        }
        if (!started) { // the start-up ends with its last call
            calls.push_back(std::move(call));
            if (calls.back() == startup.calls.back()) {
                check_startup(calls, startup);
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
