// The four-part accompaniment: cells, volumes and the parts' settings, and the chord latch.
#pragma once

#include <array>
#include <cstdint>

namespace tunemate {

inline constexpr int kComboParts = 4;  // 1 piano, 2 strings, 3 brass, 4 bass
inline constexpr int kLastNoteEntries = 21;

struct ComboPattern {
    std::array<int32_t, 300> ComboCells{};    // cell value per step (0..255 used)
    std::array<int32_t, 300> ComboVolumes{};  // velocity per step
    // 1..4: instrument box item of each part (0 silent, n = program n - 1);
    // 5: last program received on the input + 1 (0: none since the last reset).
    std::array<int32_t, 9> ComboPrograms{0, 1, 0, 0, 0, 0, 0, 0, 0};
    // 0: through channel as stored; 1..4: each part's channel 0..15.
    std::array<int32_t, 8> ComboChannels{0, 0, 2, 1, 4, 0, 0, 0};
    std::array<int32_t, 5> ComboPans{64, 64, 64, 64, 64};
    std::array<int32_t, 5> OctaveBase{60, 60, 60, 60, 60};  // C of piano, strings, brass, bass

    // The chord latch.
    std::array<int32_t, 20> CommittedVelocity{};  // > 0: that semitone above C is a chord tone
    std::array<int32_t, 4> ChordNotes{};          // the chord tones, lowest first
    int32_t ChordSize = 3;

    // The note each of piano (1), strings (2) and brass (3) last sounded for a cell value:
    // entry v for single notes 1..4 and 6..9, 13..16 for value 10, 17..20 for value 5.
    // Row 0 is unused; the bass keeps no such table.
    std::array<std::array<int32_t, kLastNoteEntries>, kComboParts> LastNote{};

    // Position 0..127 of the combo screen's volume slider: the volume that the next grid
    // writes give their steps.
    int32_t VolumeBarPosition = 50;

    // Writes a cell and its volume together: the two always belong to the same write.
    // Steps outside 0..255 are ignored.
    void WriteCell(int32_t step, int32_t value, int32_t volume);
    // An octave box's item 0..4 ("2" .. "-2") sets the base of part 1..4.
    void SetOctaveItem(int part, int item);

    // Empties the latch: no chord tone flagged, no tones, size 0.
    void ClearChordLatch();
    // ChordNotes from CommittedVelocity: the flagged semitones 0..19 upwards, at most four;
    // entries left over are 0.
    void RebuildChordNotes();
};

// The combo screen's own state: the tool a grid click writes and its side of COPY, PASTE,
// CLEAR and UNDO (the buffers themselves are shared with the drum screens, BarBuffers).
struct ComboScreenState {
    int32_t CurrentTool = 0;     // the cell value 0..10 that a grid click writes
    int32_t ComposeBar = 1;      // 1..8: the bar the bar tools work on
    bool ComboCopyFull = false;  // set by COPY, never cleared
    bool ComboUndoFull = false;  // set by CLEAR, never cleared
};

}  // namespace tunemate
