/*
 * Counts down the current phase's timer and turns the time left into the knot's vertical offset.
 * The phase checks run in cycle order, each seeing changes made by the one before.
 */
#include "stage/drop.h"

DropFrame advance_drop(DropCycle& cycle, int delta_ms) {
    DropFrame frame{.translated = 0, .offset = 0.0f, .knot_ended = 0};
    cycle.phase_timer -= delta_ms;
    if (cycle.phase_timer < 0) {
        cycle.phase_timer = 0;
    }
    if (cycle.phase == DropPhase::Entering) {
        // The offset falls from 2 at 250 ms left to 0.
        frame = DropFrame{
            .translated = 1, .offset = cycle.phase_timer * kDropUnitsPerMs, .knot_ended = 0};
        if (cycle.phase_timer == 0) {
            cycle = DropCycle{.phase = DropPhase::Holding, .phase_timer = kHoldingMs};
        }
    }
    // Also met after skip_hold, which leaves the timer at 0.
    if (cycle.phase == DropPhase::Holding && cycle.phase_timer == 0) {
        cycle = DropCycle{.phase = DropPhase::Leaving, .phase_timer = kLeavingMs};
    }
    if (cycle.phase == DropPhase::Leaving) {
        // With 500 ms left this is 4 - 4 = 0, so the slide starts where the knot rested.
        frame = DropFrame{.translated = 1,
                          .offset = cycle.phase_timer * kDropUnitsPerMs + kLeftBelow,
                          .knot_ended = 0};
        if (cycle.phase_timer == 0) {
            cycle = DropCycle{.phase = DropPhase::Entering, .phase_timer = kEnteringMs};
            frame.knot_ended = 1;
        }
    }
    return frame;
}

void skip_hold(DropCycle& cycle) {
    if (cycle.phase == DropPhase::Holding) {
        cycle.phase_timer = 0;
    }
}
