#include "live/chord_input.h"

namespace tunemate {

namespace {

constexpr int kPitchClasses = 12;
constexpr int kChordStarts = 3;  // pitch classes held that make a chord

// A key off the MIDI keyboard (a melody low down with its harmony below it) has nothing to
// sound, so nothing goes out for it.
void SendKey(Engine& engine, int32_t kind, int32_t key, int32_t velocity) {
    if (key < 0 || key > 127) return;
    engine.ShortMidiMsg(kind, key, velocity);
}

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
    Engine& engine = state.link.engine();
    ChordState& chord = state.chord;
    const int32_t channel = state.input.ThroughChannel & 0x0F;
    const int32_t melody = state.input.MelodyNote;
    const int32_t velocity = state.input.MelodyVelocity;
    const auto& notes = state.combo.ChordNotes;
    const int32_t voices = state.live.AutoVoices;

    // Damping: a new melody key stops the harmony of the one before it, so the voices move
    // with the tune instead of piling up.
    if (state.live.Damp == 1 && state.input.MelodyPending) {
        for (int32_t key : chord.AutoNote) SendKey(engine, channel + kNoteOffKind, key, 0);
    }

    // The second and third chord notes, each just below (or on) the melody key.
    chord.AutoNote[0] = HarmonyKeyBelow(melody, notes[1]);
    if (voices > 1) SendKey(engine, channel + kNoteOnKind, chord.AutoNote[0], velocity);
    chord.AutoNote[1] = HarmonyKeyBelow(melody, notes[2]);
    if (voices > 2) SendKey(engine, channel + kNoteOnKind, chord.AutoNote[1], velocity);

    // The bottom voice: the fourth chord note of a four-note chord, otherwise the melody
    // doubled an octave down.
    if (chord.FourNoteChord) {
        chord.AutoNote[2] = HarmonyKeyBelow(melody, notes[3]);
        SendKey(engine, channel + kNoteOnKind, chord.AutoNote[2], velocity);
    } else {
        SendKey(engine, channel + kNoteOnKind, melody - 12, velocity);
    }
}

ChordRecognition::ChordRecognition(ProgramState& state, SequenceControl& sequence,
                                   std::function<void()> hideWaiting, SecondsClock clock)
    : state_(state),
      sequence_(sequence),
      hideWaiting_(std::move(hideWaiting)),
      clock_(clock ? std::move(clock) : SecondsClock(WallClockSeconds)) {}

void ChordRecognition::ChordInput(int pitchClass, int velocity) {
    // The combo screen's test plays its own chords; after a drum stop the keys wait for the
    // next start.
    if (state_.chordTest.ChordTestMode == 1 || state_.sequence.SequenceStopped) return;
    if (pitchClass < 0 || pitchClass >= kPitchClasses || velocity < 0 || velocity > 127) return;

    state_.comboStep.Reseed(clock_());

    // Two keys of one pitch class share an entry: releasing either clears it. A release
    // never counts as a change of chord; a key struck again just as hard does not either.
    ChordState& chord = state_.chord;
    if (velocity != chord.HeldVelocity[pitchClass] && velocity > 0) chord.ChordChanged = 1;
    chord.HeldVelocity[pitchClass] = velocity;

    // The first full chord starts the band.
    if (HeldPitchClassCount(chord) >= kChordStarts && !state_.sequence.SequenceRunning) {
        if (hideWaiting_) hideWaiting_();
        sequence_.StartSequence();
    }
}

void ChordRecognition::AutoNotes() {
    tunemate::AutoNotes(state_);
}

}  // namespace tunemate
