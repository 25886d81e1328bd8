// The drop cycle applied to the scene.
#pragma once

#include "stage/drop.h"

// Advances the cycle by delta_ms, translates the knot vertically for this frame and,
// when the cycle ends, draws a new knot.
void drop_step(int delta_ms, DropCycle& cycle);
