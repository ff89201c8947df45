/*
 * Puts the combo screen's model back to its start-up state and pushes the model out to the screen
 * and the engine. New restores the split point and the pans, then runs Reset. Reset clears the
 * grid, programs, channels and octaves, then runs Refresh, which redraws every control and sends
 * the through program and all five pans again.
 */
#include "combo/combo_edit.h"

#include <algorithm>

#include "core/combo_names.h"
#include "core/step_numbering.h"
#include "core/gm_short_names.h"

namespace tunemate {

namespace {

constexpr int32_t kStartSplitPoint = 54;
constexpr int32_t kRefreshVolume = 64;
constexpr int32_t kThroughPan = 64;
constexpr int32_t kMaxPan = 127;

}  // namespace

void ComboEditor::Reset() {
    ComboPattern& combo = state_.combo;
    LiveSettings& live = state_.live;
    LiveInputState& input = state_.input;

    live.ThroughTranspose = 0;
    combo.OctaveBase.fill(kMiddleC);
    // The through channel hears program 0; the melody's own sound, the program last chosen on
    // the keyboard, is kept and the refresh below sends it again.
    state_.link.engine().ShortMidiMsg(input.ThroughChannel + kProgramChangeKind, 0, 0);
    combo.ComboPrograms.fill(0);
    // Only part 1 sounds: item 1 is program 0, and parts 2..4 stay silent at item 0.
    combo.ComboPrograms[1] = 1;
    // Parts 1..4 get channels 0, 2, 1 and 4; entry 0, the stored through channel, keeps its value.
    combo.ComboChannels[1] = 0;
    combo.ComboChannels[2] = 2;
    combo.ComboChannels[3] = 1;
    combo.ComboChannels[4] = 4;
    // Only the first kPatternSteps cells are zeroed, and ComboVolumes is not touched.
    std::fill_n(combo.ComboCells.begin(), kPatternSteps, 0);
    live.CurrentOctave = 0;
    view_.showVolumePercent(VolumePercent(combo.VolumeBarPosition));
    state_.link.params().Value = static_cast<int8_t>(combo.VolumeBarPosition);
    Refresh();
}

void ComboEditor::New(const std::function<void()>& saveFile) {
    // An empty saveFile skips the save even when there are unsaved changes.
    if (state_.shell.Modified && saveFile) saveFile();
    state_.live.SplitPoint = kStartSplitPoint;
    view_.showSplitPoint(kStartSplitPoint);
    state_.combo.ComboPans.fill(kCentrePan);
    for (int part = 1; part <= kComboParts; ++part) view_.showPan(part, kCentrePan);
    Reset();
}

void ComboEditor::Refresh() {
    ComboPattern& combo = state_.combo;
    LiveSettings& live = state_.live;
    LiveInputState& input = state_.input;
    EngineLink& link = state_.link;

    for (int bar = 1; bar <= kBars; ++bar) {
        for (int position = 1; position <= kStepsPerBar; ++position) {
            view_.showCell(bar, position, CellCaption(combo.ComboCells[StepOf(bar, position)]));
        }
    }
    for (int part = 1; part <= kComboParts; ++part) {
        view_.showInstrument(part, combo.ComboPrograms[part]);
        view_.showChannel(part, combo.ComboChannels[part]);
    }
    // The volume bar always comes back to 64, whatever it was before.
    combo.VolumeBarPosition = kRefreshVolume;
    view_.showVolumeBar(kRefreshVolume);
    view_.showVolumePercent(VolumePercent(kRefreshVolume));
    view_.resetToolButtons();
    view_.showWaltzPanel(state_.drums.waltz());
    view_.showOctave(live.CurrentOctave);
    // The through keys' transpose follows the octave: octave -2 gives -24 semitones, and 2 gives
    // +24.
    live.ThroughTranspose = live.CurrentOctave * 12;
    for (int part = 1; part <= kComboParts; ++part) {
        view_.showOctaveBox(part, OctaveItemOfBase(combo.OctaveBase[part - 1]));
    }
    // A through program read from a file may be any byte; only 0..127 is a program.
    if (input.ThroughProgram < 0) input.ThroughProgram = 0;
    view_.showCurrentInstrument(GmShortName(input.ThroughProgram));
    link.engine().ShortMidiMsg(input.ThroughChannel + kProgramChangeKind, input.ThroughProgram, 0);

    EngineParams& params = link.params();
    // The pan command takes its channel and setting from the shared params, so both are filled
    // before each send: first the through channel at 64, then each part.
    params.Channel = static_cast<int8_t>(input.ThroughChannel);
    params.Setting = kThroughPan;
    link.sendCommand(kChannelPan);
    for (int part = 1; part <= kComboParts; ++part) {
        params.Channel = static_cast<int8_t>(combo.ComboChannels[part]);
        // A stored pan out of range is clamped, so 200 is sent as 127 and -5 as 0.
        params.Setting = static_cast<int8_t>(std::clamp(combo.ComboPans[part], 0, kMaxPan));
        link.sendCommand(kChannelPan);
    }
}

}  // namespace tunemate
