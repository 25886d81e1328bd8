// The drop cycle: each knot slides down into view, rests, slides down out of view and
// is replaced by a new one.
#pragma once

enum class DropPhase { Entering = 0, Holding = 1, Leaving = 2 };

inline constexpr int kEnteringMs = 250;
inline constexpr int kHoldingMs = 5000;
inline constexpr int kLeavingMs = 500;
inline constexpr float kDropUnitsPerMs = 0.008f; // vertical speed while sliding
inline constexpr float kLeftBelow = -4.0f;       // offset at the end of Leaving

// The phase and the milliseconds left in it.
struct DropCycle {
    DropPhase phase;
    int phase_timer;
};

inline constexpr DropCycle kInitialDropCycle{.phase = DropPhase::Entering,
                                             .phase_timer = kEnteringMs};

// What one frame of the cycle asks of the scene.
struct DropFrame {
    int translated; // 1 when the knot is moved vertically this frame
    float offset;   // the vertical offset, when translated
    int knot_ended; // 1 when the cycle ended: a new knot is due
};

// Advances the cycle by delta_ms. A phase ends when its timer reaches 0; the excess of
// a long frame is dropped. Entering and Holding can end into the next phase within the
// same frame; a cycle that ends in Leaving starts Entering in the next frame.
DropFrame advance_drop(DropCycle& cycle, int delta_ms);

// The Space request: ends Holding at once; nothing in the other phases.
void skip_hold(DropCycle& cycle);
