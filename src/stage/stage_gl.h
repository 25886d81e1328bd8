// The scene around the knot: the light, the backdrop square and the knot's material.
#pragma once

// Sets light 0, draws the backdrop square, sets the knot's material, then fades the
// backdrop colour (g_demo) toward the knot's (g_knot) by delta_ms. Runs under the
// camera translation alone, so light and backdrop stay fixed on screen.
void stage_step(int delta_ms, int& fade_timer);
