// Settings of the combo screen that the live input path reads.
#pragma once

#include <cstdint>

namespace tunemate {

struct LiveSettings {
    int32_t SplitPoint = 54;       // 48..84: keys below it are chord input
    int32_t CurrentOctave = 0;     // -2..2, transposition of the through keys in octaves
    int32_t ThroughTranspose = 0;  // CurrentOctave * 12
    int32_t AutoVoices = 1;        // 1..3 harmony voices under the melody
    int8_t Damp = -1;              // +1 on, -1 off
};

}  // namespace tunemate
