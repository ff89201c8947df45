// Chord recognition and auto notes. The keys held below the split point are the chord: per
// pitch class the velocity last seen, the held pitch classes in ascending order from C being
// the first to fourth chord notes (no root, no chord type). The first chord of three or more
// pitch classes starts the sequence. Under each through key (the melody) the auto notes add
// up to three harmony keys from the latched chord.
//
// Everything here runs on the GUI thread: the input handler and the step handler call it.
#pragma once

#include <cstdint>
#include <functional>

#include "core/combo_step_state.h"
#include "core/program_state.h"
#include "drums/sequence_control.h"
#include "live/handle_input.h"

namespace tunemate {

// The number of HeldVelocity entries 0..12 above 0: the pitch classes held now.
int HeldPitchClassCount(const ChordState& chord);

// The harmony under the melody (MelodyNote, MelodyVelocity) from the latched ChordNotes, on
// the through channel: the second chord note's voice (sounded from two voices up), the
// third's (from three voices up), and either the fourth chord note (on a four-note chord) or
// the melody an octave lower. A voice already sounding under that melody rings on rather
// than being struck again; with damping on and a melody key pending (a new chord under a
// held melody) the old voices go off first. A melody at velocity 0 (let go) ends every
// harmony note that sounded under it, and a melody no longer held gets none. Run by the
// input handler after a through key and by the combo step when it latches a new chord, both
// while AutoNotesOn is set.
void AutoNotes(ProgramState& state);

// The nearest key of the chord note's pitch class at or below the melody key.
int32_t HarmonyKeyBelow(int32_t melody, int32_t chordNote);

// What the input handler is plugged with: chord input for keys below the split point and the
// auto notes after through keys.
class ChordRecognition final : public ChordInputPlug, public AutoNotesPlug {
  public:
    // `sequence` starts the drums as their Start button does; `hideWaiting` takes the
    // "WAITING!" window down; `clock` gives the time in whole seconds that reseeds the dice.
    // All must outlive this object.
    ChordRecognition(ProgramState& state, SequenceControl& sequence,
                     std::function<void()> hideWaiting, SecondsClock clock = WallClockSeconds);

    // A key event below the split point: pitchClass 0..11, velocity 0 (release) ..127.
    // In the combo screen's test and while the sequence is stopped only releases are taken.
    // The first chord of three pitch classes starts the sequence, or carries it on where
    // the drums still play after an end was asked for.
    void ChordInput(int pitchClass, int velocity) override;
    void AutoNotes() override;

  private:
    ProgramState& state_;
    SequenceControl& sequence_;
    std::function<void()> hideWaiting_;
    SecondsClock clock_;
};

}  // namespace tunemate
