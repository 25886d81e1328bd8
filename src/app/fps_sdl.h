// The frame-rate meter shown in the caption.
#pragma once

#include "app/fps.h"

// Counts the frame and, when a measuring window closes, stores its rate in
// g_demo.measured_fps and refreshes the caption.
void fps_step(int delta_ms, FpsMeter& meter);
