// The start-up's and the frame's calls at chosen moments of a knot's life, printed as a
// trace's dump prints them and compared with the expected files in tests/app/frames/. A
// change to what the demo sends shows here as a diff that names the call; a call sent with
// an enum that the list of enums lacks fails. The tube's 33,792 calls are summarised (see
// summarise). After a change that is meant, the files are made again with
//   cmake --build build/release --target golden_frames
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_gl.h"
#include "app/startup_gl.h"
#include "common/globals.h"
#include "knot/knot_gl.h"
#include "tools/dump_gl.h"
#include "tools/sdl_events.h"

namespace {

// The printing backend, with what a trace cannot show written out too: the projection's
// arguments, the swap and the caption.
struct GoldenGl : DumpGl {
    void perspective(Double fovy, Double aspect, Double z_near, Double z_far) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "gluPerspective(fovy = %.17g, aspect = %.17g, zNear = %.17g, zFar = %.17g)",
                      fovy.value, aspect.value, z_near.value, z_far.value);
        call(text);
    }
    void swap_buffers() { call("SDL_GL_SwapBuffers()"); }
    void set_caption(const char* text) { call(std::string("caption: ") + text); }
};

constexpr std::size_t kShownBlockCalls = 8; // a glBegin block with more calls is summarised
constexpr std::size_t kGroupBlocks = 64;    // blocks summarised together at most

bool starts_with(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

std::string entry_of(const std::string& call) {
    return call.substr(0, call.find('('));
}

// The entry points of calls[from, to) as their shortest repeating run: "(a, b) x66".
std::string shape_of(const Lines& calls, std::size_t from, std::size_t to) {
    const std::size_t count = to - from;
    std::size_t unit = 1;
    for (; unit < count; ++unit) {
        std::size_t i = unit;
        while (i < count && entry_of(calls[from + i]) == entry_of(calls[from + i % unit])) {
            ++i;
        }
        if (i == count && count % unit == 0) {
            break;
        }
    }
    std::string shape = "(";
    for (std::size_t i = 0; i < unit; ++i) {
        shape += (i ? ", " : "") + entry_of(calls[from + i]);
    }
    return shape + ") x" + std::to_string(count / unit);
}

// The index of the glEnd that closes the block opened at begin, or calls.size().
std::size_t block_end(const Lines& calls, std::size_t begin) {
    std::size_t end = begin + 1;
    while (end < calls.size() && !starts_with(calls[end], "glEnd(")) {
        ++end;
    }
    return end;
}

// The calls of one entry point in a group of blocks: how many, a hash of their text in order
// (64-bit FNV-1a), and the first in full.
struct EntrySummary {
    std::string entry;
    std::size_t count = 0;
    std::uint64_t hash = 14695981039346656037ull;
    std::string first;

    void add(const std::string& call) {
        if (count++ == 0) {
            first = call;
        }
        for (const char c : call + "\n") {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }
    std::string line() const {
        char hex[20];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
        return "  " + entry + " x" + std::to_string(count) + " #" + hex + ", first " + first;
    }
};

// A frame's calls as the expected files keep them: every call in full, but for the blocks
// of more than kShownBlockCalls calls between glBegin and glEnd (the tube's strips). Those
// are taken together, up to kGroupBlocks alike blocks (the same glBegin and the same run
// of entry points) at a time, as one line that gives the blocks and their run, and a line
// for each entry point inside: its count, a hash of its calls and its first call.
Lines summarise(const Lines& calls) {
    Lines summary;
    std::size_t long_blocks = 0;
    for (std::size_t i = 0; i < calls.size();) {
        if (!starts_with(calls[i], "glBegin(")) {
            summary.push_back(calls[i++]);
            continue;
        }
        const std::size_t end = block_end(calls, i);
        if (end == calls.size() || end - i - 1 <= kShownBlockCalls) {
            for (; i <= end && i < calls.size(); ++i) {
                summary.push_back(calls[i]);
            }
            continue;
        }
        const std::string begin = calls[i];
        const std::string shape = shape_of(calls, i + 1, end);
        std::vector<EntrySummary> entries;
        std::size_t blocks = 0;
        while (blocks < kGroupBlocks && i < calls.size() && calls[i] == begin) {
            const std::size_t this_end = block_end(calls, i);
            if (this_end == calls.size() || shape_of(calls, i + 1, this_end) != shape) {
                break;
            }
            for (std::size_t c = i + 1; c < this_end; ++c) {
                const std::string entry = entry_of(calls[c]);
                std::size_t e = 0;
                while (e < entries.size() && entries[e].entry != entry) {
                    ++e;
                }
                if (e == entries.size()) {
                    entries.emplace_back();
                    entries.back().entry = entry;
                }
                entries[e].add(calls[c]);
            }
            ++blocks;
            i = this_end + 1;
        }
        summary.push_back("blocks " + std::to_string(long_blocks) + " to " +
                          std::to_string(long_blocks + blocks - 1) + ": " + begin + ", " + shape +
                          ", glEnd()");
        long_blocks += blocks;
        for (const EntrySummary& entry : entries) {
            summary.push_back(entry.line());
        }
    }
    return summary;
}

// One moment of the knot's life: the frame that runs after_ms after the previous one, with
// events waiting before it.
struct Moment {
    const char* file; // tests/app/frames/<file>.txt
    const char* what;
    std::uint32_t after_ms;
    std::vector<SDL_Event> events;
};

constexpr std::uint32_t kSeed = 1767225661; // a seed of the window tests' pinned clock
constexpr std::uint32_t kStartTicks = 1000;

std::string frames_dir() {
    return std::string(OMBRIVEL_SOURCE_DIR) + "/tests/app/frames/";
}

// The lines of text.
Lines lines_of(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The lines that differ, "- " for those of expected only and "+ " for those of actual only,
// in order (a longest common subsequence; the files are a few dozen lines).
std::string diff_of(const Lines& expected, const Lines& actual) {
    const std::size_t n = expected.size(), m = actual.size();
    std::vector<std::vector<std::size_t>> common(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::string diff;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            ++i, ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            diff += "- " + expected[i++] + "\n";
        } else {
            diff += "+ " + actual[j++] + "\n";
        }
    }
    return diff;
}

constexpr const char* kRemake = "cmake --build build/release --target golden_frames";

// Compares calls with the expected file, or writes it where OMBRIVEL_WRITE_FRAMES is set.
void expect_frame(const char* file, const std::string& what, const Lines& calls) {
    if (const std::string* unnamed = unnamed_enum_in(calls)) {
        ADD_FAILURE() << file << ": an enum that OMBRIVEL_GL_ENUMS (common/backend_calls.h) lacks: "
                      << *unnamed;
        return;
    }
    const std::string path = frames_dir() + file + ".txt";
    Lines actual{"# " + what};
    actual.insert(actual.end(), calls.begin(), calls.end());
    if (std::getenv("OMBRIVEL_WRITE_FRAMES") != nullptr) {
        std::ofstream out(path);
        for (const std::string& line : actual) {
            out << line << "\n";
        }
        return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no " << path << ": make it with " << kRemake;
    std::stringstream expected;
    expected << in.rdbuf();
    const std::string diff = diff_of(lines_of(expected.str()), actual);
    if (!diff.empty()) {
        ADD_FAILURE() << "tests/app/frames/" << file
                      << ".txt (-) and what the demo now sends (+):\n"
                      << diff << "Where the change is meant, make the files again: " << kRemake;
    }
}

TEST(GoldenFrame, TheStartUpAndAKnotsLife) {
    const Moment moments[] = {
        {"01_first", "the first frame: the slide in starts 2 units up, the backdrop black", 0, {}},
        {"02_sliding_in", "100 ms on: 150 ms of the slide in left, 1.2 units up", 100, {}},
        {"03_resting",
         "200 ms on: the slide in ends within the frame, drawn at 0; the rest "
         "begins",
         200,
         {}},
        {"04_w_twice",
         "W, released, W again: two polygon modes, filled as before",
         16,
         {key_down(SDLK_w), key_up(SDLK_w), key_down(SDLK_w)}},
        {"05_shift_w", "Shift+W: outlines", 16, {key_down(SDLK_w, KMOD_LSHIFT)}},
        {"06_o", "O: the wobble off, the tube's radius constant", 16, {key_down(SDLK_o)}},
        {"07_space",
         "Space during the rest: the slide out begins within the frame, at 0",
         16,
         {key_down(SDLK_SPACE)}},
        {"08_sliding_out", "300 ms on: 200 ms of the slide out left, 2.4 units down", 300, {}},
        {"09_new_knot",
         "300 ms on: the slide out ends; the new knot named, drawn 4 units down "
         "in the old colour",
         300,
         {}},
        {"10_next_knot",
         "40 ms on: the new knot slides in in its own colour; the first second "
         "measured",
         40,
         {}},
    };
    Lines calls;
    GoldenGl gl{{&calls, kStartTicks}};
    seed_knots(kSeed);
    g_demo = kInitialDemoState;
    init_gl_state(gl);
    new_knot(gl);
    expect_frame("00_start_up", "the start-up: the GL state for the run, the first knot named",
                 calls);
    LoopState loop = start_loop(gl.get_ticks());
    for (const Moment& moment : moments) {
        calls.clear();
        gl.ticks += moment.after_ms;
        gl.events = moment.events;
        gl.polled = 0;
        run_frame(gl, loop);
        expect_frame(moment.file, moment.what, summarise(calls));
    }
}

} // namespace
