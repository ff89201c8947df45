// State of the MIDI input and the through routing.
#pragma once

#include <cstdint>

namespace tunemate {

struct LiveInputState {
    bool MidiInOpen = false;
    int32_t ThroughChannel = 0;   // 0..15, output channel of through keys
    int8_t ThroughProgram = 0;    // last program change received
    bool ChordInputSuspended = false;  // every key goes through while set
    int16_t MelodyNote = 0;       // last through key after transposition
    int16_t MelodyVelocity = 0;
    bool MelodyPending = false;
    bool AutoNotesOn = false;
    int32_t DisplayVelocity = 0;  // velocity of the last key the keyboard display showed
};

}  // namespace tunemate
