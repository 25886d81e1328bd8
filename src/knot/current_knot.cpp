/*
 * Holds the one generator state, zero until seed_knots replaces it.
 */
#include "knot/current_knot.h"

Rng g_random{.state = 0};
