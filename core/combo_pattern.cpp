/*
 * Implements the ComboPattern edits: bounds-checked cell and octave writes, and the chord latch,
 * whose ChordNotes are always derived from the CommittedVelocity flags rather than set directly.
 */
#include "core/combo_pattern.h"

#include "core/combo_names.h"
#include "core/step_numbering.h"

namespace tunemate {

void ComboPattern::WriteCell(int32_t step, int32_t value, int32_t volume) {
    // Out-of-range steps are dropped, so the 300-entry arrays are never indexed outside their
    // size.
    if (step < 0 || step >= kPatternSteps) return;
    ComboCells[step] = value;
    ComboVolumes[step] = volume;
}

void ComboPattern::SetOctaveItem(int part, int item) {
    if (part < 1 || part > kComboParts || item < 0 || item >= kOctaveItems) return;
    OctaveBase[part - 1] = OctaveBaseOfItem(item);
}

void ComboPattern::ClearChordLatch() {
    CommittedVelocity.fill(0);
    ChordNotes.fill(0);
    ChordSize = 0;
}

void ComboPattern::RebuildChordNotes() {
    ChordNotes.fill(0);
    int next = 0;
    for (int semitone = 0; semitone < static_cast<int>(CommittedVelocity.size()); ++semitone) {
        if (CommittedVelocity[semitone] <= 0) continue;
        // Keeps at most four tones. For example, flags at 0, 4, 7, 10 and 14 give ChordNotes 0, 4,
        // 7, 10, and the 14 is dropped.
        if (next == static_cast<int>(ChordNotes.size())) break;
        ChordNotes[next++] = semitone;
    }
}

}  // namespace tunemate
