// What the left hand holds now, and the harmony notes last put under the melody. The chord
// that the parts play is latched from here into ComboPattern at a step (combo/combo_step.h).
#pragma once

#include <array>
#include <cstdint>

namespace tunemate {

struct ChordState {
    // Entry 0..11 = pitch class C..B: velocity of the last key event of that pitch class
    // below the split point, 0 = released. Entry 12 is never written and stays 0.
    std::array<int32_t, 13> HeldVelocity{};
    // Set when a pitch class gets a new non-zero velocity; the next combo step latches the
    // chord (when at least three pitch classes are held) and clears it.
    int32_t ChordChanged = 0;
    // The harmony keys last computed under the melody: the second, third and fourth chord
    // notes' voices.
    std::array<int32_t, 3> AutoNote{};
    // Set by a step's latch of a four-note chord while auto notes are on; cleared at the
    // start of every combo step.
    bool FourNoteChord = false;
};

}  // namespace tunemate
