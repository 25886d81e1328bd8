/*
 * Defines both shared records; the knot is all zeros until new_knot runs.
 */
#include "common/globals.h"

KnotParams g_knot{};
DemoState g_demo = kInitialDemoState;
