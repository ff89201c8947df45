#include "combo/combo_step.h"

#include <string>

#include "core/step_numbering.h"
#include "live/chord_input.h"

namespace tunemate {

namespace {

// Part positions.
constexpr int kPiano = 1;
constexpr int kStrings = 2;
constexpr int kBass = 4;

// The walking note and the bass stand out of the accompaniment by this much velocity.
constexpr int32_t kAccentVolume = 25;
// The walking note sounds two octaves above the piano's tone, on three steps out of four.
constexpr int32_t kWalkAbove = 24;
constexpr int32_t kWalkPlaysAbove = 25;  // the draw r % 100 must be above this
// The walk runs over the piano's notes of values 1..4, the chord's tones as the pattern
// plays them, and turns round at either end.
constexpr int kWalkLowest = 1;
constexpr int kWalkHighest = 4;

// LastNote entries of the four notes of a chord value: 5 from 17, 10 from 13.
constexpr int kChordEntries = 17;
constexpr int kOctaveChordEntries = 13;
constexpr int kChordNoteCount = 4;

// Which chord note each part plays for the single-note values 1..3 (and 6..8): the three
// parts take turns on the tones, so one value gives a three-part voicing.
constexpr int kToneOfValue[4][3] = {
    {0, 0, 0},  // unused
    {0, 1, 2},  // piano: 1st, 2nd, 3rd
    {1, 2, 0},  // strings: 2nd, 3rd, 1st
    {2, 0, 1},  // brass: 3rd, 1st, 2nd
};

// The one-finger commands: the pitch class of the one key held for nine steps.
constexpr int kAutoNotesOnKey = 0;   // C
constexpr int kAutoNotesOffKey = 1;  // C sharp
constexpr int kEndSongKey = 4;       // E
constexpr int kOneFingerSteps = 8;   // more steps than this with one key held
constexpr int kHighestThroughOff = 96;

// A voice that plays one note at a time: the note it still sounds goes off just before the
// next one starts, so on a sustaining sound the notes follow one another instead of piling up.
void PlayInTurn(Engine& engine, SoundingNote& sounding, int32_t channel, int32_t key,
                int32_t velocity) {
    if (sounding.key >= 0) engine.ShortMidiMsg(sounding.channel + kNoteOffKind, sounding.key, 0);
    engine.ShortMidiMsg(channel + kNoteOnKind, key, velocity);
    sounding = {channel, key};
}

}  // namespace

void ClearTestChord(ProgramState& state) {
    ChordTestState& test = state.chordTest;
    test.MinorApplied = false;
    test.SharpApplied = false;
    test.SeventhApplied = false;
    // The chord tones stay: a start after the test plays the last test chord until a new
    // chord comes, not a lone C.
    state.combo.ChordSize = 0;
    state.combo.CommittedVelocity.fill(0);
    state.chord.HeldVelocity.fill(0);
}

void StopChordTest(ProgramState& state, SequenceControl& sequence,
                   const std::function<void()>& panicAction,
                   const std::function<void()>& showNormalButtons) {
    state.chordTest.ChordTestMode = 0;
    if (showNormalButtons) showNormalButtons();
    if (panicAction) panicAction();
    sequence.SilenceAll();
    ClearTestChord(state);
    sequence.StopSequence();
}

ComboStepper::ComboStepper(ProgramState& state, SequenceControl& sequence, UserDialogs& dialogs,
                           ComboStepView& view, std::function<void()> panicAction,
                           std::function<void()> stopTest, SecondsClock clock)
    : state_(state),
      sequence_(sequence),
      dialogs_(dialogs),
      view_(view),
      panicAction_(std::move(panicAction)),
      stopTest_(std::move(stopTest)),
      clock_(clock ? std::move(clock) : SecondsClock(WallClockSeconds)) {}

void ComboStepper::ComboStep(int32_t step) {
    state_.chord.FourNoteChord = false;
    if (state_.chordTest.ChordTestMode == 1) {
        PlayComboStep(step);
        return;
    }

    ComboStepState& player = state_.comboStep;
    const int held = HeldPitchClassCount(state_.chord);
    player.SingleNoteSteps = held == 1 ? player.SingleNoteSteps + 1 : 0;

    if (step % kStepsPerBeat == 0) {
        player.BeatBlink = static_cast<int8_t>(-player.BeatBlink);
        view_.paintBeatIndicator(player.BeatBlink > 0 ? LightColour::kBlue : LightColour::kYellow);
    }

    if (player.SingleNoteSteps > kOneFingerSteps) oneFingerCommand();

    // A change with fewer than three pitch classes held is dropped: two keys are not a chord.
    if (state_.chord.ChordChanged != 0 && held > 2) latchChord(held);
    state_.chord.ChordChanged = 0;

    PlayComboStep(step);
}

void ComboStepper::oneFingerCommand() {
    state_.comboStep.SingleNoteSteps = 0;
    if (state_.chordTest.ChordTestMode == 1) return;

    int pitchClass = 11;
    while (pitchClass > 0 && state_.chord.HeldVelocity[pitchClass] <= 0) --pitchClass;

    LiveInputState& input = state_.input;
    switch (pitchClass) {
        case kAutoNotesOnKey:
            input.AutoNotesOn = true;
            break;
        case kAutoNotesOffKey: {
            // Harmony keys may still sound under the melody: every key of the melody's range
            // goes off on its channel.
            input.AutoNotesOn = false;
            Engine& engine = state_.link.engine();
            for (int key = state_.live.SplitPoint; key <= kHighestThroughOff; ++key) {
                engine.ShortMidiMsg(input.ThroughChannel + kNoteOffKind, key, 0);
            }
            break;
        }
        case kEndSongKey:
            // The end of the song: the drums stop at the next bar end (when played for real),
            // and the next chord may start the band again.
            state_.sequence.SequenceRunning = false;
            state_.sequence.EndRequested = true;
            break;
        default:
            if (panicAction_) panicAction_();
            break;
    }
}

void ComboStepper::latchChord(int held) {
    ComboPattern& combo = state_.combo;
    // A live chord is pitch classes only: whatever a test chord flagged above the octave
    // goes, then the chord notes are the held pitch classes upwards from C.
    combo.CommittedVelocity.fill(0);
    const auto& heldVelocity = state_.chord.HeldVelocity;
    for (size_t pitchClass = 0; pitchClass < heldVelocity.size(); ++pitchClass) {
        combo.CommittedVelocity[pitchClass] = heldVelocity[pitchClass];
    }
    combo.RebuildChordNotes();

    if (state_.input.AutoNotesOn) {
        if (held == kChordNoteCount) state_.chord.FourNoteChord = true;
        AutoNotes(state_);
    }
}

void ComboStepper::PlayComboStep(int32_t step) {
    const SequenceState& sequence = state_.sequence;
    if (sequence.SequenceStopped) return;

    ComboPattern& combo = state_.combo;
    ComboStepState& player = state_.comboStep;
    if (state_.chordTest.ChordTestMode != 1) combo.ChordSize = HeldPitchClassCount(state_.chord);

    // The strings hold their chords: after a bar in which nothing played they are cleared
    // at every step until a part sounds again, and always at the first step.
    const int32_t bar = step / kStepsPerBar + 1;
    if (player.LastBar + 2 == bar || step == 1) resetStrings();

    if (step < 0 || step >= static_cast<int32_t>(combo.ComboCells.size())) return;
    const int32_t cell = combo.ComboCells[step];
    const int32_t volume = combo.ComboVolumes[step];
    if (cell == 0) return;  // a rest

    Engine& engine = state_.link.engine();
    for (int position = 1; position <= kComboParts; ++position) {
        const int32_t program = combo.ComboPrograms[position];
        const int32_t channel = combo.ComboChannels[position];
        // A part on the through channel would play over the melody: the band stops. Silent
        // parts count too, since their channel is still taken.
        if (state_.input.ThroughChannel == channel) {
            channelClash();
            return;
        }
        if (sequence.SequenceStopped) return;
        if (program == 0) continue;  // a silent part

        player.LastBar = bar;
        engine.ShortMidiMsg(channel + kProgramChangeKind, program - 1, 0);
        if (position == kStrings) {
            // Legato strings: never two chords at once.
            for (int32_t note : combo.LastNote[kStrings]) {
                engine.ShortMidiMsg(channel + kNoteOffKind, note, 0);
            }
        }
        if (position == kPiano && combo.ChordSize == kChordNoteCount) {
            walkingNote(channel, volume);
        }
        if (position == kBass) {
            bassNote(channel, volume);
            return;
        }
        if (sequence.SequenceStopped) return;
        if (!playCell(position, channel, cell, volume)) return;
    }
}

void ComboStepper::resetStrings() {
    const ComboPattern& combo = state_.combo;
    const int32_t program = combo.ComboPrograms[kStrings];
    const int32_t channel = combo.ComboChannels[kStrings];
    Engine& engine = state_.link.engine();
    if (program != 0) engine.ShortMidiMsg(channel + kProgramChangeKind, program - 1, 0);
    for (int32_t note : combo.LastNote[kStrings]) {
        engine.ShortMidiMsg(channel + kNoteOffKind, note, 0);
    }
}

void ComboStepper::channelClash() {
    if (stopTest_) {
        stopTest_();
    } else {
        StopChordTest(state_, sequence_, panicAction_, {});
    }
    dialogs_.beep(BeepKind::kError);
    dialogs_.message(std::string(kChannelClashMessage), std::string(kChannelClashCaption),
                     BoxIcon::kExclamation);
    state_.link.sendCommand(kThroughConflict);
}

void ComboStepper::walkingNote(int32_t channel, int32_t volume) {
    // With a four-note chord the piano adds a walking voice two octaves up: it climbs over
    // the piano's last notes of values 1, 2, 3 and 4 and comes down again, turning on the
    // first and on the fourth tone, so every walking note is a tone of the chord and it
    // never leaves those four entries (entries 0 and 5 hold no note). A tone the piano has
    // not played yet is taken from the chord as the piano would play it.
    ComboStepState& player = state_.comboStep;
    const int step = player.WalkDir < 0 ? -1 : 1;
    int pos = player.WalkPos + step;
    if (pos < kWalkLowest) pos = kWalkLowest;
    if (pos > kWalkHighest) pos = kWalkHighest;
    player.WalkPos = static_cast<int8_t>(pos);

    // The same second gives the same choice: the dice are seeded with the time.
    player.Reseed(clock_());
    const auto r = player.Random();
    if (r % 100 > kWalkPlaysAbove) {
        const ComboPattern& combo = state_.combo;
        int32_t tone = combo.LastNote[kPiano][pos];
        if (tone <= 0) {
            tone = combo.OctaveBase[0] +
                   (pos == kWalkHighest ? fourthTone() : combo.ChordNotes[pos - 1]);
        }
        int32_t note = tone + kWalkAbove;
        // A high piano would put the voice above the keyboard: it drops by octaves instead.
        while (note > 127) note -= 12;
        // The walking voice is one line: its last note gives way to this one.
        PlayInTurn(state_.link.engine(), player.WalkNote, channel, note, volume + kAccentVolume);
    }

    if (pos >= kWalkHighest) player.WalkDir = -1;
    if (pos <= kWalkLowest) player.WalkDir = 1;
}

void ComboStepper::bassNote(int32_t channel, int32_t volume) {
    // The bass picks a chord tone at random on every sounding step, from all four tones of a
    // four-note chord, else from the first three. Like a bass player it stops the note it
    // holds as it plays the next, so each note rings until the next one.
    const ComboPattern& combo = state_.combo;
    ComboStepState& player = state_.comboStep;
    const auto r = player.Random();
    const int tones = combo.ChordSize == kChordNoteCount ? 4 : 3;
    const int d = static_cast<int>(r % static_cast<unsigned>(tones));
    const int32_t note = combo.ChordNotes[d] + combo.OctaveBase[3];
    PlayInTurn(state_.link.engine(), player.BassNote, channel, note, volume + kAccentVolume);
}

int32_t ComboStepper::fourthTone() const {
    const ComboPattern& combo = state_.combo;
    return combo.ChordSize == kChordNoteCount ? combo.ChordNotes[3] : combo.ChordNotes[0] + 12;
}

bool ComboStepper::playCell(int position, int32_t channel, int32_t cell, int32_t volume) {
    ComboPattern& combo = state_.combo;
    const int32_t base = combo.OctaveBase[position - 1];
    const auto& tones = combo.ChordNotes;
    switch (cell) {
        case 1:
        case 2:
        case 3: {
            // The strings play these an octave down, under the others.
            const int32_t below = position == kStrings ? -12 : 0;
            playSingleNote(position, channel, cell,
                           base + tones[kToneOfValue[position][cell - 1]] + below, volume);
            return true;
        }
        case 6:
        case 7:
        case 8:
            playSingleNote(position, channel, cell,
                           base + tones[kToneOfValue[position][cell - 6]] + 12, volume);
            return true;
        case 4:
        case 9: {
            state_.comboStep.WorkingBase = base;
            const int32_t note = base + fourthTone() + (cell == 9 ? 12 : 0);
            if (state_.sequence.SequenceStopped) return false;
            playSingleNote(position, channel, cell, note, volume);
            return true;
        }
        case 5:
            state_.comboStep.WorkingBase = base;
            playChord(position, channel, kChordEntries, 0, volume);
            return true;
        case 10:
            state_.comboStep.WorkingBase = base;
            playChord(position, channel, kOctaveChordEntries, 12, volume);
            return true;
        default:
            return true;  // any other value sounds only the bass
    }
}

void ComboStepper::playSingleNote(int position, int32_t channel, int32_t cell, int32_t note,
                                  int32_t volume) {
    // One note per value: the part's last note of the same value makes way for the new one.
    Engine& engine = state_.link.engine();
    int32_t& last = state_.combo.LastNote[position][cell];
    engine.ShortMidiMsg(channel + kNoteOffKind, last, 0);
    last = note;
    engine.ShortMidiMsg(channel + kNoteOnKind, note, volume);
}

void ComboStepper::playChord(int position, int32_t channel, int firstEntry, int32_t octave,
                             int32_t volume) {
    ComboPattern& combo = state_.combo;
    Engine& engine = state_.link.engine();
    auto& last = combo.LastNote[position];
    // The part's previous chord of this value goes off before the new one, as its single
    // notes do; otherwise piano and brass chords would ring on and pile up until a panic.
    // The strings have just let go of all their notes.
    if (position != kStrings) {
        for (int i = 0; i < kChordNoteCount; ++i) {
            if (last[firstEntry + i] > 0) {
                engine.ShortMidiMsg(channel + kNoteOffKind, last[firstEntry + i], 0);
            }
        }
    }
    const int32_t base = combo.OctaveBase[position - 1] + octave;
    const auto& tones = combo.ChordNotes;
    const int32_t notes[kChordNoteCount] = {base + tones[0], base + tones[1], base + tones[2],
                                            base + fourthTone()};
    for (int i = 0; i < kChordNoteCount; ++i) {
        engine.ShortMidiMsg(channel + kNoteOnKind, notes[i], volume);
        last[firstEntry + i] = notes[i];
    }
}

}  // namespace tunemate
