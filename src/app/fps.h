// The frame-rate meter: frames counted over windows of at least one second.
#pragma once

inline constexpr int kFpsWindowMs = 1000;

struct FpsMeter {
    int frame_count; // frames in the current window
    int window_ms;   // milliseconds gathered in the current window
};

inline constexpr FpsMeter kInitialFpsMeter{.frame_count = 0, .window_ms = 0};

// The outcome of counting one frame.
struct FpsReading {
    int ready; // 1 when a window closed with this frame
    float fps; // the window's frame rate, when ready
};

// Counts one frame of delta_ms. Once at least 1000 ms have gathered, closes the window
// with its rate and starts the next one from zero (the overshoot is dropped).
FpsReading count_frame(FpsMeter& meter, int delta_ms);
