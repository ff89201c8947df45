/*
 * Keeps the chord latch in step: clearing empties every tone, and rebuilding lists the committed
 * semitones lowest first.
 */
#include "combo/combo_pattern.h"

namespace tunemate {

void ComboPattern::ClearChordLatch() {
    CommittedVelocity.fill(0);
    ChordNotes.fill(0);
    ChordSize = 0;
}

void ComboPattern::RebuildChordNotes() {
    ChordNotes.fill(0);
    int next = 0;
    // At most four tones are kept: semitones 0, 4, 7, 10 and 14 give 0, 4, 7, 10.
    for (int semitone = 0; semitone < static_cast<int>(CommittedVelocity.size()); ++semitone) {
        if (CommittedVelocity[semitone] <= 0) continue;
        if (next == static_cast<int>(ChordNotes.size())) break;
        ChordNotes[next++] = semitone;
    }
}

}  // namespace tunemate
