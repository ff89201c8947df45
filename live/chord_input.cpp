#include "live/chord_input.h"

#include "live/through_notes.h"

namespace tunemate {

namespace {

constexpr int kPitchClasses = 12;
constexpr int kChordStarts = 3;  // pitch classes held that make a chord

}  // namespace

int HeldPitchClassCount(const ChordState& chord) {
    int held = 0;
    for (int32_t velocity : chord.HeldVelocity) {
        if (velocity > 0) ++held;
    }
    return held;
}

int32_t HarmonyKeyBelow(int32_t melody, int32_t chordNote) {
    // Chord notes of a test chord run up to 19 semitones above C; the harmony takes their
    // pitch class, so the voice never lands above the melody.
    const int32_t pitchClass = ((chordNote % kPitchClasses) + kPitchClasses) % kPitchClasses;
    const int32_t below = ((melody - pitchClass) % kPitchClasses + kPitchClasses) % kPitchClasses;
    return melody - below;
}

void AutoNotes(ProgramState& state) {
    ChordState& chord = state.chord;
    const int32_t melody = state.input.MelodyNote;
    const int32_t velocity = state.input.MelodyVelocity;
    const auto& notes = state.combo.ChordNotes;
    const int32_t voices = state.live.AutoVoices;

    // The second and third chord notes, each just below (or on) the melody key; the bottom
    // voice is the fourth chord note of a four-note chord, otherwise the melody doubled an
    // octave down.
    chord.AutoNote[0] = HarmonyKeyBelow(melody, notes[1]);
    chord.AutoNote[1] = HarmonyKeyBelow(melody, notes[2]);
    if (chord.FourNoteChord) chord.AutoNote[2] = HarmonyKeyBelow(melody, notes[3]);
    const int32_t bottom = chord.FourNoteChord ? chord.AutoNote[2] : melody - 12;

    // The melody key let go: the harmony that sounded under it goes with it, whatever chord
    // it was voiced from.
    if (velocity == 0) {
        ReleaseHarmony(state, melody, kNoteOnKind);
        return;
    }
    // A new chord finds no melody key down: there is nothing to put the harmony under.
    if (!MelodyIsHeld(state.held, melody)) return;

    // Damping: a new voicing under a held melody stops the one before it, so the voices move
    // with the chords instead of piling up. Without damping the new voices join the old,
    // which ring on until the melody key is let go.
    if (state.live.Damp == 1 && state.input.MelodyPending) {
        ReleaseHarmony(state, melody, kNoteOffKind);
    }
    if (voices > 1) StrikeHarmony(state, melody, chord.AutoNote[0], velocity);
    if (voices > 2) StrikeHarmony(state, melody, chord.AutoNote[1], velocity);
    StrikeHarmony(state, melody, bottom, velocity);
}

ChordRecognition::ChordRecognition(ProgramState& state, SequenceControl& sequence,
                                   std::function<void()> hideWaiting, SecondsClock clock)
    : state_(state),
      sequence_(sequence),
      hideWaiting_(std::move(hideWaiting)),
      clock_(clock ? std::move(clock) : SecondsClock(WallClockSeconds)) {}

void ChordRecognition::ChordInput(int pitchClass, int velocity) {
    if (pitchClass < 0 || pitchClass >= kPitchClasses || velocity < 0 || velocity > 127) return;
    ChordState& chord = state_.chord;
    // The combo screen's test plays its own chords; after a drum stop the keys wait for the
    // next start. A key let go meanwhile is let go all the same, so that it does not count
    // as held afterwards.
    if (state_.chordTest.ChordTestMode == 1 || state_.sequence.SequenceStopped) {
        if (velocity == 0) chord.HeldVelocity[pitchClass] = 0;
        return;
    }

    state_.comboStep.Reseed(clock_());

    // Two keys of one pitch class share an entry: releasing either clears it. A release
    // never counts as a change of chord; a key struck again just as hard does not either.
    if (velocity != chord.HeldVelocity[pitchClass] && velocity > 0) chord.ChordChanged = 1;
    chord.HeldVelocity[pitchClass] = velocity;

    // The first full chord starts the band. After the end of the song was asked for, the
    // drums may still be playing (they stop at a bar end, and only when the song is played
    // for real): a new chord then carries the song on from where the drums are. Starting
    // them again from the first step would sound that step right on top of the step just
    // played and throw the beat off.
    if (HeldPitchClassCount(chord) >= kChordStarts && !state_.sequence.SequenceRunning) {
        if (hideWaiting_) hideWaiting_();
        if (state_.sequence.DrumsPlaying) {
            sequence_.ContinueSequence();
        } else {
            sequence_.StartSequence();
        }
    }
}

void ChordRecognition::AutoNotes() {
    tunemate::AutoNotes(state_);
}

}  // namespace tunemate
