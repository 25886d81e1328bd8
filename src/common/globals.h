// The demo's two global records. Only the *_gl.h steps touch them; the core
// takes what it needs as arguments.
#pragma once

#include "common/types.h"

// The current knot; written only by new_knot.
extern KnotParams g_knot;

// Wobble switch, backdrop colour and measured frame rate.
extern DemoState g_demo;
