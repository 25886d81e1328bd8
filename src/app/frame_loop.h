// The frame loop's own state and the arithmetic of each frame that needs no window:
// the clock, the keys and the spin.
#pragma once

#include <csignal>
#include <cstdint>

#include "app/fps.h"
#include "common/types.h"
#include "stage/drop.h"

// Everything the frame loop holds for the whole run.
struct LoopState {
    int running;                   // the loop ends after the frame in which this turns 0
    std::uint32_t start_ticks;     // SDL ticks when the loop started
    std::uint32_t prev_elapsed_ms; // elapsed time of the previous frame
    std::uint32_t spin_ms;         // elapsed time modulo one turn of the spin
    int wireframe;                 // 1: polygons drawn as outlines
    int fade_timer;                // ms until the backdrop's next fade step
    DropCycle drop;
    FpsMeter fps;
};

// One frame's times.
struct FrameClock {
    std::uint32_t elapsed_ms; // since start_ticks, wrapping modulo 2^32
    std::int32_t delta_ms;    // since the previous frame
    std::uint32_t spin_ms;    // elapsed time modulo one turn, carried across the wrap
};

inline constexpr float kCameraDistance = 4.0f;        // eye units in front of the scene origin
inline constexpr float kTiltDegrees = 30.0f;          // lean of the knot toward the viewer
inline constexpr std::uint32_t kSpinPeriodMs = 14400; // one full turn about the vertical
inline constexpr float kSpinDegreesPerMs = 0.025f;
inline constexpr float kWobbleRadiansPerMs = 0.002f;

// 1 once the loop is to end after its frame: set by SIGTERM and SIGINT once the window is up
// (app/window_wait_sdl.h), as a quit event would end it.
inline volatile std::sig_atomic_t g_stop_requested = 0;

// The state at the start of the loop, with the clock started at start_ticks.
LoopState start_loop(std::uint32_t start_ticks);

// Reads the frame's clock from the current SDL ticks and remembers it for the next.
// The spin time runs on by delta_ms modulo one turn, so it stays smooth even where the
// 32-bit millisecond count wraps.
FrameClock tick_clock(LoopState& loop, std::uint32_t now_ticks);

// What the keys (app/keys.h) and the window's close request change, each in the loop's or
// the demo's state; the frame sends GL what a change means for it (pump_events, app/frame_gl.h).

// Esc and the close request: the loop ends after this frame.
void stop_loop(LoopState& loop, DemoState& demo);

// Space: the rest ends at once (skip_hold); nothing in the other phases.
void end_rest(LoopState& loop, DemoState& demo);

// W: filled and wireframe drawing swap.
void flip_wireframe(LoopState& loop, DemoState& demo);

// O: the wobble switches off or on.
void flip_wobble(LoopState& loop, DemoState& demo);

// The spin about the vertical axis, degrees, for a spin time below one turn: exact
// however long the demo runs.
float spin_degrees(std::uint32_t spin_ms);

// The wobble phase handed to the tube, radians.
float wobble_phase(std::uint32_t elapsed_ms);
