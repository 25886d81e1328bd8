/*
 * Averages the frame rate over a window whose running totals live in the caller's meter.
 */
#include "app/fps.h"

FpsReading count_frame(FpsMeter& meter, int delta_ms) {
    meter.window_ms += delta_ms;
    meter.frame_count += 1;
    if (meter.window_ms < kFpsWindowMs) {
        return FpsReading{.ready = 0, .fps = 0.0f};
    }
    // The double 1000.0 keeps the fraction: 30 frames in 1020 ms give about 29.4.
    const float fps = static_cast<float>(meter.frame_count * 1000.0 / meter.window_ms);
    meter = kInitialFpsMeter;
    return FpsReading{.ready = 1, .fps = fps};
}
