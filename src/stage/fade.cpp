/*
 * Blends colours in fixed time steps, so the fade follows elapsed time, not frame rate.
 */
#include "stage/fade.h"

namespace {

float fade_component(float from, float to) {
    return kFadeKeep * from + kFadeTake * to;
}

} // namespace

Rgb fade_toward(Rgb backdrop, Rgb target, int& fade_timer, int delta_ms) {
    fade_timer -= delta_ms;
    // From fade_timer 10, a delta_ms of 35 gives -25: three steps run and leave 5.
    while (fade_timer < 0) {
        backdrop = Rgb{fade_component(backdrop.r, target.r), fade_component(backdrop.g, target.g),
                       fade_component(backdrop.b, target.b)};
        fade_timer += kFadeStepMs;
    }
    return backdrop;
}

Rgb backdrop_diffuse(Rgb backdrop) {
    return Rgb{backdrop.r * kBackdropShade, backdrop.g * kBackdropShade,
               backdrop.b * kBackdropShade};
}
