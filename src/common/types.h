// The plain records that the whole demo shares.
#pragma once

#include <cstddef>

#include "common/vec3.h"

// A colour, each component 0..1.
struct Rgb {
    float r, g, b;
};

// The current knot. Every field is drawn afresh by new_knot.
struct KnotParams {
    int p;              // windings about the vertical axis, 1..8
    int q;              // swings of the radius per turn, 1..8, never equal to p
    int wobble_freq;    // ripples of the tube radius per turn, 1..8
    Rgb colour;         // each component 0.2..0.9
    float height_scale; // 0.4..0.6
    float radius;       // base tube radius, 0.09..0.12
    float wobble_speed; // phase speed of the second ripple factor, 1.8..2.1
};

// What the user toggles and what the demo measures, shared across the frame.
struct DemoState {
    int wobble_enabled;  // 0 or 1
    Rgb backdrop_colour; // drifts toward KnotParams::colour
    float measured_fps;  // the last frame rate the meter closed
};

// Fixed settings, never changed at run time.
struct DemoConfig {
    int width;        // window width, pixels
    int height;       // window height, pixels
    float look_ahead; // curve-parameter step to the point that orients each ring
};

inline constexpr DemoConfig kDemoConfig{.width = 1024, .height = 768, .look_ahead = 0.01f};

inline constexpr DemoState kInitialDemoState{
    .wobble_enabled = 1, .backdrop_colour = {0.0f, 0.0f, 0.0f}, .measured_fps = 0.0f};
