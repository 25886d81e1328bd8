#include "common/globals.h"

#include "knot/knot_sdl.h"

KnotParams g_knot{};
DemoState g_demo = kInitialDemoState;
Rng g_random{0};
