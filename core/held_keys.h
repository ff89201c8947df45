// The keys the player holds down and what each one sounds. A release ends what its press
// started, whatever changed in between (split point, transposition, chord input suspended,
// the sequence stopped), and the harmony notes put under a melody note go with it.
#pragma once

#include <array>
#include <cstdint>

namespace tunemate {

struct HeldKeys {
    // Where a key went when it was pressed: the through note it sounds (0..127), or one of
    // these.
    static constexpr int8_t kUp = -1;        // not down, or its press was not taken
    static constexpr int8_t kChordKey = -2;  // held as part of the chord

    // The harmony notes sounding under one melody note, in the order they were struck. Each
    // is a chord tone's nearest key at or below the melody, or the melody an octave down: at
    // most 13 different keys.
    struct Harmony {
        static constexpr int kMost = 13;
        uint8_t count = 0;
        std::array<uint8_t, kMost> keys{};

        bool contains(int key) const {
            for (int i = 0; i < count; ++i) {
                if (keys[static_cast<size_t>(i)] == key) return true;
            }
            return false;
        }
    };

    HeldKeys() {
        for (auto& channel : Route) channel.fill(kUp);
    }

    // Per input channel and key number: where the key down went.
    std::array<std::array<int8_t, 128>, 16> Route;
    // Per through note: how many keys down sound it.
    std::array<uint8_t, 128> MelodyHeld{};
    // Per through note: the harmony notes sounded under it.
    std::array<Harmony, 128> HarmonyOf{};
};

}  // namespace tunemate
