// Drawing the knot tube with OpenGL immediate mode.
#pragma once

// Computes and draws the whole tube of the current knot (g_knot's wobble speed,
// g_demo's wobble switch) under the current model-view matrix and material.
void draw_tube(int p, int q, float height_scale, float radius, int wobble_freq, float phase);
