// The frame around the knot, shared by everything that draws this scene.
#pragma once

#include "app/frame_loop.h"

// Reads the clock, drains the events (re-sending the polygon mode on W), clears both
// buffers, places the camera and sets up the stage: light, backdrop, knot material,
// fade. Returns the frame's clock; the knot's own placement and drawing follow.
FrameClock begin_frame(LoopState& loop);

// Tilts the knot toward the viewer and turns it by the frame's spin.
void spin_knot(const FrameClock& clock);

// Shows the frame and counts it for the frame-rate meter.
void end_frame(LoopState& loop, const FrameClock& clock);
