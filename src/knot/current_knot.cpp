#include "knot/current_knot.h"

Rng g_random{0};
