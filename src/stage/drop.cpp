#include "stage/drop.h"

DropFrame advance_drop(DropCycle& cycle, int delta_ms) {
    DropFrame frame{0, 0.0f, 0};
    cycle.phase_timer -= delta_ms;
    if (cycle.phase_timer < 0) {
        cycle.phase_timer = 0;
    }
    if (cycle.phase == DropPhase::Entering) {
        frame = DropFrame{1, cycle.phase_timer * kDropUnitsPerMs, 0};
        if (cycle.phase_timer == 0) {
            cycle = DropCycle{DropPhase::Holding, kHoldingMs};
        }
    }
    if (cycle.phase == DropPhase::Holding && cycle.phase_timer == 0) {
        cycle = DropCycle{DropPhase::Leaving, kLeavingMs};
    }
    if (cycle.phase == DropPhase::Leaving) {
        frame = DropFrame{1, cycle.phase_timer * kDropUnitsPerMs + kLeftBelow, 0};
        if (cycle.phase_timer == 0) {
            cycle = DropCycle{DropPhase::Entering, kEnteringMs};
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
