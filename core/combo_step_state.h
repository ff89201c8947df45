// What the combo step player keeps from step to step, and the combo screen's chord test.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <random>

namespace tunemate {

// A note a part still sounds, on its channel; key -1 when none.
struct SoundingNote {
    int32_t channel = 0;
    int32_t key = -1;
};

struct ComboStepState {
    int32_t LastBar = 0;          // bar (step / 32 + 1) of the last step at which a part sounded
    int8_t WalkPos = 1;           // where the piano's walking note is, 1..4 (see combo_step.cpp)
    int8_t WalkDir = 1;           // +1 up, -1 down
    int8_t BeatBlink = 1;         // flips every beat: the beat indicator's colour
    int32_t SingleNoteSteps = 0;  // consecutive steps with exactly one pitch class held
    int32_t WorkingBase = 0;      // octave base of the part last playing a value 4, 5, 9 or 10
    // The two voices that play one note at a time outside the cells' LastNote table: each
    // note goes off when the next one of its voice comes.
    SoundingNote BassNote;  // the bass's last note
    SoundingNote WalkNote;  // the piano's last walking note
    // The accompaniment's dice: the walking note's and the bass's choices. Reseeded with the
    // time in whole seconds by every chord key and before every walking-note draw.
    std::minstd_rand Random{1};

    void Reseed(int64_t seconds) {
        Random.seed(static_cast<std::minstd_rand::result_type>(seconds));
    }
};

// The time in whole seconds that reseeds the dice. Tests give their own.
using SecondsClock = std::function<int64_t()>;
inline int64_t WallClockSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

// The combo screen's test, which plays the accompaniment against chords chosen with the
// mouse instead of the keyboard.
struct ChordTestState {
    int32_t ChordTestMode = 0;    // 1 between Start Test and Stop Test
    bool MinorApplied = false;    // the test chord has already been made minor
    bool SharpApplied = false;    // ... sharp
    bool SeventhApplied = false;  // ... a seventh
};

}  // namespace tunemate
