// The four-part accompaniment: cells, volumes and the parts' settings, and the chord latch.
#pragma once

#include <array>
#include <cstdint>

namespace tunemate {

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
};

}  // namespace tunemate
