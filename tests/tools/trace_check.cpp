// Checks a text dump of the demo's GL calls against what the demo's own core computes.
//
//   apitrace dump --color=never demo.trace | trace_check FIRST_SEED
//   trace_check --keys
//
// The demo was started with its clock pinned (faketime) to FIRST_SEED, so its seed is
// one of the kSeedWindow seconds from there: the one whose first knot has the colour
// of the first frame's knot, which makes the whole knot sequence known. Each frame is run
// again by the demo's own frame, against a backend that prints its calls as the dump does
// (light, backdrop fade, material, drop offset, spin, all 33,792 normals and vertices, the
// swap), and the dump must match it as printed. A frame's time is not in the dump: it is
// the one at which the demo's frame sends what the dump shows, searched from the pace of
// the frame before (see Checker). The keys are the other thing the dump alone decides: a
// frame that matches only when the replay presses a key of the demo's table (app/keys.h)
// in it records that press. What the frames show settles both wherever the spin, the
// wobble, the slide or the fade shows the time.
//
// Prints "seed S", then "frames N" at the end, and on the way "key NAME at frame K" for each
// press that the frames show; exits 1 on the first frame that no time and no key
// reproduces, with the replay that came closest. With --keys, prints the table's keys, one
// a line: the X key name that presses it, its name, and the change it makes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "app/frame_gl.h"
#include "app/startup_gl.h"
#include "common/globals.h"
#include "knot/knot_gl.h"
#include "stage/stage_gl.h"
#include "tools/dump_gl.h"
#include "tools/key_table.h"
#include "tools/sdl_events.h"

namespace {

constexpr std::uint32_t kSeedWindow = 40; // seconds the demo may take to read its clock
// The X key name that makes SDL 1.2 report key: its keys below 128 are ASCII, as X's Latin-1
// key names are, and X names the control keys (Esc, Tab, Return, ...) 0xff00 above theirs.
const char* x_key_name(SDLKey key) {
    const unsigned code = key;
    return XKeysymToString(code < 0x20 || code == 0x7f ? 0xff00 | code : code);
}

// The longest frame searched for, ms: far beyond the slowest traced frame of an emulated
// processor, so that only a frame that no time reproduces reaches it.
constexpr std::uint32_t kLongestFrameMs = 120000;
// How far from their first match a frame and the one after it are searched again, ms, where
// the one after matches only under another match of the first (see Checker).
constexpr std::uint32_t kRetryMs = 50;

// The demo's state as the checker replays it: the loop's own, and the demo's globals.
struct Replay {
    int seeded = 0;
    LoopState loop = start_loop(0);
    KnotParams knot{};
    DemoState demo = kInitialDemoState;
    Rng random{0};
    std::uint32_t last_delta_ms = 0; // the length of the frame replayed last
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

// The demo's tube, skipped once the frame has differed from the dump: a replay at a wrong
// time is told at its first call that differs, and its tube would count for nothing.
struct TubeWhileMatching {
    template <class Gl>
    void draw(Gl& gl, float phase) const {
        if (gl.listening()) {
            LiveTube{}.draw(gl, phase);
        }
    }
};

// The demo's frame replayed delta_ms after the previous one, with events before it, and how
// far it matched the dump's calls.
struct Attempt {
    Replay after;
    std::uint32_t delta_ms;
    const char* key;       // the key pressed before the frame, or "no key"
    std::size_t matched;   // the dump's calls matched, from the first on
    std::string differing; // the replay's first call that differs, or empty
    bool whole;            // every call matched, and no more calls followed
};

Attempt attempt(const Replay& r, const Lines& calls, std::uint32_t delta_ms, const char* key,
                std::vector<SDL_Event> events) {
    Attempt a{.after = r,
              .delta_ms = delta_ms,
              .key = key,
              .matched = 0,
              .differing = "",
              .whole = false};
    DumpGl gl{nullptr, r.loop.start_ticks + r.loop.prev_elapsed_ms + delta_ms, std::move(events)};
    gl.compared = &calls;
    enter(a.after);
    run_frame(gl, a.after.loop, TubeWhileMatching{});
    leave(a.after);
    a.after.last_delta_ms = delta_ms;
    a.matched = gl.matched;
    a.differing = gl.differing;
    a.whole = gl.listening() && gl.matched == calls.size();
    return a;
}

// The replays to try for a frame, nearest to the length of the frame before first: the
// lengths guess, guess + 1, guess - 1, ... at most reach away and within 0..kLongestFrameMs,
// each with no key and then with each key of the table.
struct Candidates {
    std::uint32_t guess;
    std::uint32_t reach;
    std::uint32_t step = 0; // the length's place in that order
    std::size_t key = 0;    // 0: no key; k: kTableKeys[k - 1]

    // The next candidate's length and key (null for none); false when none is left.
    bool next(std::uint32_t& delta_ms, const TableKey*& pressed) {
        for (; step <= 2 * reach; ++step, key = 0) {
            const std::uint32_t away = (step + 1) / 2;
            const bool later = step % 2 == 0;
            if (later ? guess + away > kLongestFrameMs : away > guess) {
                continue;
            }
            delta_ms = later ? guess + away : guess - away;
            pressed = key == 0 ? nullptr : &kTableKeys[key - 1];
            if (++key > std::size(kTableKeys)) {
                key = 0;
                ++step;
            }
            return true;
        }
        return false;
    }
};

// The next candidate that reproduces calls whole from r, into found; false when none is
// left, with the candidate that matched the most calls in closest where it is given.
bool find(const Replay& r, const Lines& calls, Candidates& candidates, Attempt& found,
          Attempt* closest) {
    std::uint32_t delta_ms = 0;
    const TableKey* key = nullptr;
    while (candidates.next(delta_ms, key)) {
        Attempt a = key ? attempt(r, calls, delta_ms, key->name, {key_down(key->key)})
                        : attempt(r, calls, delta_ms, "no key", {});
        if (a.whole) {
            found = std::move(a);
            return true;
        }
        if (closest != nullptr && a.matched > closest->matched) {
            *closest = std::move(a);
        }
    }
    return false;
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

// A frame matched, and how: the replay before it, the attempt that reproduced it, and the
// candidates left after that attempt.
struct Match {
    Lines calls;
    Replay before;
    Attempt attempt;
    Candidates rest;
};

// Replays the dump frame by frame. What a frame shows need not settle how it came about:
// with the spin stopped, the wobble off and the knot at rest, a frame's time shows only in
// the fade of the next frame's backdrop, and a key's change may show only in the frame after
// its own. So a frame is taken once the next one matches after it. The next one is looked for
// near the last length first, then near its own length after each other match of the frame
// before it near the first, and only then at any length.
struct Checker {
    std::uint32_t first_seed;
    Replay start{};
    bool holding = false; // a frame matched, not yet taken
    Match held{};
    int frames = 0; // frames taken

    void take() {
        if (std::strcmp(held.attempt.key, "no key") != 0) {
            std::printf("key %s at frame %d\n", held.attempt.key, frames);
        }
        ++frames;
    }

    // Takes the frame held, if one is, and holds the one that matched after it.
    void take_and_hold(const Lines& calls, const Replay& before, Attempt& attempt,
                       const Candidates& rest) {
        Match next{.calls = calls, .before = before, .attempt = std::move(attempt), .rest = rest};
        if (holding) {
            take();
        }
        held = std::move(next);
        holding = true;
    }

    void check(const Lines& calls) {
        if (!start.seeded) {
            seed_replay(start, first_seed, calls);
        }
        const Replay from = holding ? held.attempt.after : start;
        Attempt closest{.after = from,
                        .delta_ms = 0,
                        .key = "no key",
                        .matched = 0,
                        .differing = "",
                        .whole = false};
        Attempt found = closest;
        // The frame near the last one's length, after the frame before as it matched.
        Candidates near{.guess = from.last_delta_ms, .reach = kRetryMs};
        if (find(from, calls, near, found, &closest)) {
            take_and_hold(calls, from, found, near);
            return;
        }
        // The frame near its length after another match of the frame before, nearest first: a
        // key whose change shows only in the frame after its own, a fade only in the next
        // backdrop.
        if (holding) {
            Candidates others = held.rest;
            others.reach = kRetryMs;
            for (Attempt other = found; find(held.before, held.calls, others, other, nullptr);) {
                Candidates again{.guess = other.after.last_delta_ms, .reach = kRetryMs};
                if (find(other.after, calls, again, found, nullptr)) {
                    held.attempt = std::move(other);
                    take_and_hold(calls, held.attempt.after, found, again);
                    return;
                }
            }
        }
        // Any length, after the frame before as it matched.
        Candidates any{.guess = from.last_delta_ms, .reach = kLongestFrameMs};
        if (find(from, calls, any, found, &closest)) {
            take_and_hold(calls, from, found, any);
            return;
        }
        const std::size_t at = closest.matched;
        fail("frame " + std::to_string(frames + holding) + " (the one before at " +
             std::to_string(from.loop.prev_elapsed_ms) + " ms): no time up to " +
             std::to_string(kLongestFrameMs) + " ms later, with or without a key, gives its " +
             "calls, nor one near another match of the frame before; closest " +
             std::to_string(closest.delta_ms) + " ms later with " + closest.key + ", call " +
             std::to_string(at) + ": got '" + (at < calls.size() ? calls[at] : "") +
             "', expected '" +
             (closest.differing.empty() ? std::string("the frame's end") : closest.differing) +
             "'");
    }

    void finish() {
        if (holding) {
            take();
            holding = false;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--keys") == 0) {
        for (const TableKey& key : kTableKeys) {
            std::printf("%s %s %s\n", x_key_name(key.key), key.name, key.change);
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: apitrace dump --color=never TRACE | trace_check FIRST_SEED\n"
                             "       trace_check --keys\n");
        return 2;
    }
    Checker checker{static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10))};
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
            checker.check(calls);
            calls.clear();
        }
    }
    checker.finish();
    if (checker.frames == 0) {
        fail("no complete frame in the dump");
    }
    std::printf("frames %d\n", checker.frames);
    return 0;
}
