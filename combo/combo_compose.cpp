/*
 * The combo screen's composing actions, all working on the shared ProgramState. Grid and tool
 * clicks write cells. Copy, Paste, Clear and Undo move one bar through fixed buffers. Part and
 * live settings are clamped or bounds-checked before storing, and most of them mark the program
 * modified before the editor's views show the change. A chord test mode makes tool clicks rebuild
 * or alter the committed chord tones instead of picking a tool, each change ending with
 * RebuildChordNotes.
 */
#include "combo/combo_compose.h"

#include <algorithm>
#include <array>
#include <string>

#include "combo/combo_step.h"
#include "core/combo_names.h"
#include "core/device_config.h"
#include "core/step_numbering.h"
#include "drums/drum_bar_tools.h"
#include "engine/engine_params.h"

namespace tunemate {

namespace {

// Ranges that StepSplitPoint, StepOctave and StepAutoVoices clamp to. The octave times 12 becomes
// the through transpose, so -2..2 spans -24..24 semitones.
constexpr int32_t kLowestSplit = 48;
constexpr int32_t kHighestSplit = 84;
constexpr int32_t kLowestOctave = -2;
constexpr int32_t kHighestOctave = 2;
constexpr int32_t kFewestVoices = 1;
constexpr int32_t kMostVoices = 3;
constexpr int kHighestTone = 19;  // the chord latch flags semitones 0..19 above C

// The test chord's shape: a major triad with the octave.
constexpr std::array<int, 4> kTestChord{0, 4, 7, 12};

// The chord-tone buttons' test chords A..G by tool value, as keys above C; -1: a modifier.
constexpr std::array<int, 11> kTestKeyOfTool{-1, 9, 11, 0, 2, -1, 4, 5, 7, -1, -1};
// Tool values with no test key. In chord test mode they alter the chord already built rather than
// building a new one.
constexpr int kSeventhTool = 5;
constexpr int kMinorTool = 9;
constexpr int kSharpTool = 10;
constexpr int kTestChordC = 3;  // Note3Chord

// Parts start at 1; slot 0 of the part arrays belongs to the through channel, which
// SetThroughChannel writes.
bool ValidPart(int part) {
    return part >= 1 && part <= kComboParts;
}

// The semitone of the n-th flagged tone from the bottom (n from 1), or -1.
int FlaggedTone(const std::array<int32_t, 20>& tones, int n) {
    // Each flagged tone counts n down. With tones at 0, 4, 7, 12 and n = 2, n reaches 0 at
    // semitone 4. Fewer than n flagged tones gives -1.
    for (int semitone = 0; semitone <= kHighestTone; ++semitone) {
        if (tones[static_cast<size_t>(semitone)] > 0 && --n == 0) return semitone;
    }
    return -1;
}

// Overwrites whatever velocity `to` held, then empties `from`.
void MoveTone(std::array<int32_t, 20>& tones, int from, int to) {
    tones[static_cast<size_t>(to)] = tones[static_cast<size_t>(from)];
    tones[static_cast<size_t>(from)] = 0;
}

}  // namespace

ComboComposer::ComboComposer(ProgramState& state, ComboEditor& editor, SequenceControl& sequence,
                             UserDialogs& dialogs, std::function<void()> panicAction)
    : state_(state),
      editor_(editor),
      sequence_(sequence),
      dialogs_(dialogs),
      panicAction_(std::move(panicAction)) {}

// Maps a position 1..kStepsPerBar within the bar being composed to its step index.
int32_t ComboComposer::composeStep(int position) const {
    return StepOf(state_.comboScreen.ComposeBar, position);
}

// Out-of-range clicks are ignored. The cell gets the current tool, written with the volume bar's
// position.
void ComboComposer::GridClick(int bar, int position) {
    if (bar < 1 || bar > kBars || position < 1 || position > kStepsPerBar) return;
    state_.shell.Modified = true;
    const int32_t tool = state_.comboScreen.CurrentTool;
    state_.combo.WriteCell(StepOf(bar, position), tool, state_.combo.VolumeBarPosition);
    editor_.views().showCell(bar, position, CellCaption(tool));
}

// Value 0, or any value outside test mode, selects a tool. In test mode, letter tools rebuild the
// chord and modifier tools alter it; an unknown modifier still rebuilds the chord notes.
void ComboComposer::ToolClick(int value) {
    if (value < 0 || value >= kCellValues) return;
    if (state_.chordTest.ChordTestMode == 1 && value != 0) {
        if (kTestKeyOfTool[static_cast<size_t>(value)] >= 0) {
            testChord(kTestKeyOfTool[static_cast<size_t>(value)]);
        } else if (value == kMinorTool) {
            testMinor();
        } else if (value == kSeventhTool) {
            testSeventh();
        } else if (value == kSharpTool) {
            testSharp();
        }
        state_.combo.RebuildChordNotes();
        return;
    }
    editor_.views().showToolColours(value);
    state_.comboScreen.CurrentTool = value;
    // Picking the seventh tool also sets a four-note chord size.
    if (value == kSeventhTool) state_.combo.ChordSize = 4;
}

void ComboComposer::SetComposeBar(int bar) {
    state_.comboScreen.ComposeBar = std::clamp(bar, 1, kBars);
    editor_.views().showComposeBar(state_.comboScreen.ComposeBar);
}

void ComboComposer::Copy() {
    // Beeps on every copy, not only on errors; ComboCopyFull then lets Paste through.
    dialogs_.beep(BeepKind::kDefault);
    BarValues& buffer = state_.barBuffers.CopyBuffer;
    for (int position = 1; position <= kStepsPerBar; ++position) {
        buffer[static_cast<size_t>(position - 1)] = state_.combo.ComboCells[composeStep(position)];
    }
    state_.comboScreen.ComboCopyFull = true;
}

void ComboComposer::Paste() {
    if (!state_.comboScreen.ComboCopyFull) {
        dialogs_.beep(BeepKind::kError);
        dialogs_.message(std::string(kCopyBufferEmptyText), std::string(kCopyBufferEmptyCaption),
                         BoxIcon::kExclamation);
        return;
    }
    const BarValues& buffer = state_.barBuffers.CopyBuffer;
    for (int position = 1; position <= kStepsPerBar; ++position) {
        state_.combo.ComboCells[composeStep(position)] = buffer[static_cast<size_t>(position - 1)];
    }
    editor_.Refresh();
    state_.shell.Modified = true;
}

void ComboComposer::Clear() {
    // The bar is saved into the undo buffer before each cell is zeroed, so Undo can restore it.
    // ComboUndoFull stays set after Undo, so Undo can restore the same bar again.
    BarValues& buffer = state_.barBuffers.ClearUndoBuffer;
    for (int position = 1; position <= kStepsPerBar; ++position) {
        int32_t& cell = state_.combo.ComboCells[composeStep(position)];
        buffer[static_cast<size_t>(position - 1)] = cell;
        cell = 0;
    }
    editor_.Refresh();
    state_.shell.Modified = true;
    state_.comboScreen.ComboUndoFull = true;
}

void ComboComposer::Undo() {
    if (!state_.comboScreen.ComboUndoFull) {
        dialogs_.beep(BeepKind::kError);
        dialogs_.message(std::string(kUndoClearEmptyText), std::string(kCopyBufferEmptyCaption),
                         BoxIcon::kExclamation);
        return;
    }
    const BarValues& buffer = state_.barBuffers.ClearUndoBuffer;
    for (int position = 1; position <= kStepsPerBar; ++position) {
        state_.combo.ComboCells[composeStep(position)] = buffer[static_cast<size_t>(position - 1)];
    }
    editor_.Refresh();
    state_.shell.Modified = true;
}

void ComboComposer::SetInstrument(int part, int item) {
    // Item may equal kInstrumentCount, whereas the octave item must stay below kOctaveItems.
    if (!ValidPart(part) || item < 0 || item > kInstrumentCount) return;
    state_.shell.Modified = true;
    state_.combo.ComboPrograms[static_cast<size_t>(part)] = item;
}

void ComboComposer::SetChannel(int part, int item) {
    if (!ValidPart(part) || item < 0 || item > 15) return;
    state_.shell.Modified = true;
    state_.combo.ComboChannels[static_cast<size_t>(part)] = item;
}

void ComboComposer::SetOctaveItem(int part, int item) {
    if (!ValidPart(part) || item < 0 || item >= kOctaveItems) return;
    state_.shell.Modified = true;
    state_.combo.SetOctaveItem(part, item);
}

void ComboComposer::SetPan(int part, int position) {
    if (!ValidPart(part)) return;
    position = std::clamp(position, 0, 127);
    state_.shell.Modified = true;
    state_.combo.ComboPans[static_cast<size_t>(part)] = position;
    // The pan goes out at once on the part's own channel through kChannelPan, using the value just
    // clamped.
    EngineParams& params = state_.link.params();
    params.Channel = static_cast<int8_t>(state_.combo.ComboChannels[static_cast<size_t>(part)]);
    params.Setting = static_cast<int8_t>(position);
    state_.link.sendCommand(kChannelPan);
}

void ComboComposer::SetVolumeBar(int position) {
    // Does not mark the program modified.
    position = std::clamp(position, 0, 127);
    state_.combo.VolumeBarPosition = position;
    editor_.views().showVolumePercent(VolumePercent(position));
    // Goes to the library with the next call.
    state_.link.params().Value = static_cast<int8_t>(position);
}

void ComboComposer::SetThroughChannel(int channel) {
    if (channel < 0 || channel > 15) return;
    state_.shell.Modified = true;
    state_.input.ThroughChannel = channel;
    state_.combo.ComboChannels[0] = channel;
    // Keeps combo slot 0 in step with the through channel and saves the configuration right away.
    WriteConfiguration(state_);
}

void ComboComposer::StepSplitPoint(int direction) {
    state_.shell.Modified = true;
    LiveSettings& live = state_.live;
    live.SplitPoint =
        std::clamp(live.SplitPoint + (direction < 0 ? -1 : 1), kLowestSplit, kHighestSplit);
    editor_.views().showSplitPoint(live.SplitPoint);
}

void ComboComposer::StepOctave(int direction) {
    state_.shell.Modified = true;
    LiveSettings& live = state_.live;
    const int32_t octave =
        std::clamp(live.CurrentOctave + (direction < 0 ? -1 : 1), kLowestOctave, kHighestOctave);
    // At a range end the program is still marked modified, but the view is not updated. Example:
    // going up from octave 1 gives 2 and a transpose of 24; going up again returns here.
    if (octave == live.CurrentOctave) return;
    live.CurrentOctave = octave;
    live.ThroughTranspose = 12 * octave;
    editor_.views().showOctave(octave);
}

void ComboComposer::StepAutoVoices(int direction) {
    state_.shell.Modified = true;
    LiveSettings& live = state_.live;
    // A count read from a file may be anything; above three it is three first.
    const int32_t voices = std::min(live.AutoVoices, kMostVoices);
    // Example: a file value of 7, stepped down, becomes min(7, 3) - 1 = 2.
    live.AutoVoices = std::clamp(voices + (direction < 0 ? -1 : 1), kFewestVoices, kMostVoices);
    editor_.views().showAutoVoices(live.AutoVoices);
}

void ComboComposer::ToggleDamp() {
    // Flips by sign, so it relies on Damp being -1 or 1; a zero would stay zero. Only a positive
    // value shows as on.
    state_.live.Damp = static_cast<int8_t>(-state_.live.Damp);
    editor_.views().showDamp(state_.live.Damp > 0);
}

void ComboComposer::testChord(int key) {
    ClearTestChord(state_);
    // Each interval above the key is flagged with the volume bar's velocity, and tones past 19 are
    // dropped. Example: tool 1 gives key 9, so the tones are 9, 13 and 16; 21 is dropped.
    for (int interval : kTestChord) {
        const int semitone = key + interval;
        if (semitone > kHighestTone) continue;
        state_.combo.CommittedVelocity[static_cast<size_t>(semitone)] =
            state_.combo.VolumeBarPosition;
    }
}

// Lowers the second flagged tone, the third of the chord, by a semitone, once while MinorApplied
// is set. For the C test chord, 4 becomes 3.
void ComboComposer::testMinor() {
    ChordTestState& test = state_.chordTest;
    if (test.MinorApplied) return;
    const int third = FlaggedTone(state_.combo.CommittedVelocity, 2);
    if (third <= 0) return;
    MoveTone(state_.combo.CommittedVelocity, third, third - 1);
    test.MinorApplied = true;
}

// Lowers the fourth flagged tone, the octave, to the seventh: for C, 12 becomes 11. A press after
// it is applied only resets ChordSize to 0 and leaves the tones as they are.
void ComboComposer::testSeventh() {
    ChordTestState& test = state_.chordTest;
    state_.combo.ChordSize = 4;
    if (test.SeventhApplied) {
        state_.combo.ChordSize = 0;
        return;
    }
    const int octave = FlaggedTone(state_.combo.CommittedVelocity, 4);
    if (octave <= 0) return;
    MoveTone(state_.combo.CommittedVelocity, octave, octave - 1);
    test.SeventhApplied = true;
}

void ComboComposer::testSharp() {
    ChordTestState& test = state_.chordTest;
    if (test.SharpApplied) return;
    std::array<int32_t, 20>& tones = state_.combo.CommittedVelocity;
    // Walking down from 18 moves each tone up into a slot that higher tones have already left, so
    // no tone is overwritten. Semitone 11 wraps to 0.
    for (int semitone = kHighestTone - 1; semitone >= 1; --semitone) {
        if (tones[static_cast<size_t>(semitone)] <= 0) continue;
        MoveTone(tones, semitone, semitone == 11 ? 0 : semitone + 1);
    }
    test.SharpApplied = true;
}

void ComboComposer::showNormalButtons() {
    editor_.views().showToolColours(-1);
    editor_.views().showTestMode(false);
}

void ComboComposer::StartTest() {
    // The mode must be set first so that the ToolClick below takes the test branch and builds a C
    // chord before the sequence starts.
    state_.chordTest.ChordTestMode = 1;
    ClearTestChord(state_);
    editor_.views().showToolColours(kStartTestButton);
    editor_.views().showTestMode(true);
    ToolClick(kTestChordC);
    sequence_.StartSequence();
}

void ComboComposer::StopTest() {
    StopChordTest(state_, sequence_, panicAction_, [this] { showNormalButtons(); });
}

void ComboComposer::DrumStart() {
    state_.chordTest.ChordTestMode = 0;
    showNormalButtons();
    editor_.views().showWhichBar(0);
    sequence_.StartSequence();
}

void ComboComposer::DrumStop() {
    state_.chordTest.ChordTestMode = 0;
    showNormalButtons();
    // Sounding notes are silenced before the sequence stops.
    sequence_.SilenceAll();
    editor_.views().showWhichBar(0);
    sequence_.StopSequence();
}

}  // namespace tunemate
