// The backdrop's colour fade: every 10 ms of time the backdrop covers 1 % of its
// remaining distance to the knot's colour.
#pragma once

#include "common/types.h"

inline constexpr int kFadeStepMs = 10;               // time one fade step stands for
inline constexpr int kInitialFadeTimer = 10;         // ms until the first step
inline constexpr float kFadeKeep = 0.99f;            // share of the old colour kept per step
inline constexpr float kFadeTake = 0.01f;            // share of the target taken per step
inline constexpr float kBackdropShade = 0.33333334f; // backdrop diffuse = colour / 3

// Advances the fade by delta_ms: takes one step toward target for every 10 ms that
// fade_timer runs below zero, and returns the colour reached. fade_timer ends 0..10.
Rgb fade_toward(Rgb backdrop, Rgb target, int& fade_timer, int delta_ms);

// The diffuse colour the backdrop square is drawn with: a third of its colour.
Rgb backdrop_diffuse(Rgb backdrop);
