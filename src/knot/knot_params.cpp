/*
 * Turns successive draws from one generator into a knot, and formats its caption. Each draw
 * advances rng, so reordering the calls changes the knots a seed yields.
 */
#include "knot/knot_params.h"

#include <cstdio>

KnotParams draw_knot(Rng& rng) {
    KnotParams knot{};
    knot.p = random_int(rng, 1, 8);
    // Each repeat uses up another draw, which shifts all later ones.
    do {
        knot.q = random_int(rng, 1, 8);
    } while (knot.q == knot.p);
    knot.wobble_freq = random_int(rng, 1, 8);
    knot.colour.r = random_real(rng, 0.2f, 0.9f);
    knot.colour.g = random_real(rng, 0.2f, 0.9f);
    knot.colour.b = random_real(rng, 0.2f, 0.9f);
    knot.height_scale = random_real(rng, 0.4f, 0.6f);
    knot.radius = random_real(rng, 0.09f, 0.12f);
    knot.wobble_speed = random_real(rng, 1.8f, 2.1f);
    return knot;
}

CaptionText format_caption(int p, int q, float measured_fps) {
    CaptionText caption;
    std::snprintf(caption.text, sizeof caption.text,
                  "Ombrivel 4K P,Q-torus knot [%d,%d] - %.2f fps", p, q,
                  static_cast<double>(measured_fps));
    return caption;
}
