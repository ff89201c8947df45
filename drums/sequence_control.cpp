/*
 * Drives the sequence from the GUI thread. Start, continue and stop set flags in the shared
 * ProgramState and send beatlink commands through the state's EngineLink, while DrumStep turns
 * each step number into the lights that every registered view shows. The light names sit in fixed
 * tables indexed by position, beat and bar, so painting a step is only a lookup. When DrumStep
 * reaches a requested end, it runs the combo stop action, StopSequence and SilenceAll in that
 * order, and the step's beat and bar lights are not painted.
 */
#include "drums/sequence_control.h"

#include <array>
#include <string_view>

#include "core/step_numbering.h"

namespace tunemate {

namespace {

// Note-offs of SilenceAll cover keys 36..96 on the through channel.
constexpr int kSilenceLowKey = 36;
// Both ends are inclusive, so each SilenceAll sends 61 messages: kind is the bare through channel
// (note-off kind 0 plus channel) with velocity 0.
constexpr int kSilenceHighKey = 96;

// Indexed by the beat within the bar, 0..3. The fourth light is blue in waltz, where the bar has
// only three beats.
constexpr std::array<std::string_view, 4> kBeatLights{"BeatOne", "BeatTwo", "BeatThree",
                                                      "BeatFour"};

// Names of the playhead and bar lights, fixed so a step builds no string.
constexpr std::array<std::string_view, 33> kPlayhead{
    "",           "DrumBeat1",  "DrumBeat2",  "DrumBeat3",  "DrumBeat4",  "DrumBeat5",
    "DrumBeat6",  "DrumBeat7",  "DrumBeat8",  "DrumBeat9",  "DrumBeat10", "DrumBeat11",
    "DrumBeat12", "DrumBeat13", "DrumBeat14", "DrumBeat15", "DrumBeat16", "DrumBeat17",
    "DrumBeat18", "DrumBeat19", "DrumBeat20", "DrumBeat21", "DrumBeat22", "DrumBeat23",
    "DrumBeat24", "DrumBeat25", "DrumBeat26", "DrumBeat27", "DrumBeat28", "DrumBeat29",
    "DrumBeat30", "DrumBeat31", "DrumBeat32"};
// Indexed by bar row 0..7, one table for each side of the grid.
constexpr std::array<std::string_view, 8> kBarLightsLeft{"tempo1", "tempo2", "tempo3", "tempo4",
                                                         "tempo5", "tempo6", "tempo7", "tempo8"};
constexpr std::array<std::string_view, 8> kBarLightsRight{
    "tempo1a", "tempo2a", "tempo3a", "tempo4a", "tempo5a", "tempo6a", "tempo7a", "tempo8a"};

}  // namespace

// views_ starts empty. stepWindow may be null here and filled in later through setStepWindow.
SequenceControl::SequenceControl(ProgramState& state, std::function<void()> panicAction,
                                 void* stepWindow)
    : state_(state), panicAction_(std::move(panicAction)), stepWindow_(stepWindow) {}

SequenceControl::SequenceControl(ProgramState& state, SequenceView& view,
                                 std::function<void()> panicAction, void* stepWindow)
    : SequenceControl(state, std::move(panicAction), stepWindow) {
    views_.add(&view);
}

// The step window goes to MessagePost before kStart is sent, so the steps of this run are posted
// to it. The panic runs before the lights reset and the start.
void SequenceControl::StartSequence() {
    state_.sequence.SequenceStopped = false;
    state_.link.engine().MidiPanic();
    ResetBeatLights();
    state_.link.engine().MessagePost(stepWindow_);
    state_.link.sendCommand(kStart);
    state_.sequence.DrumsPlaying = true;
    state_.input.ChordInputSuspended = false;
    state_.sequence.SequenceRunning = true;
    // A fresh start is a fresh song: an end asked for before it would stop it at its first
    // bar end.
    state_.sequence.EndRequested = false;
    if (started_) started_();
}

// Sends nothing to beatlink; the drums keep running, and only the two flags change.
void SequenceControl::ContinueSequence() {
    state_.sequence.SequenceRunning = true;
    state_.sequence.EndRequested = false;
}

void SequenceControl::StopSequence() {
    SequenceState& seq = state_.sequence;
    seq.SequenceStopped = true;
    seq.SequenceRunning = false;
    seq.EndRequested = false;
    seq.PlayMode = 0;
    seq.DrumsPlaying = false;
    Engine& engine = state_.link.engine();
    engine.MidiPanic();
    // The command field stays at 246 here; the stop of SilenceAll sends it again and clears it.
    state_.link.params().Command = kStop;
    engine.Params(state_.link.params());
    engine.MidiPanic();
    // Each round sends kStop, runs the panic action, three MidiPanic calls and 61 note-offs.
    for (int i = 0; i < 3; ++i) SilenceAll();
}

// Runs kStop first, so the drums stop before the panic action and the note-offs clear what is
// still sounding.
void SequenceControl::SilenceAll() {
    state_.link.sendCommand(kStop);
    state_.sequence.DrumsPlaying = false;
    if (panicAction_) panicAction_();
    Engine& engine = state_.link.engine();
    for (int i = 0; i < 3; ++i) engine.MidiPanic();
    const int32_t channel = state_.input.ThroughChannel;
    for (int key = kSilenceLowKey; key <= kSilenceHighKey; ++key) {
        engine.ShortMidiMsg(channel, key, 0);
    }
}

void SequenceControl::ResetBeatLights() {
    views_.paintLight(kBeatLights[0], LightColour::kGreen);
    views_.paintLight(kBeatLights[1], LightColour::kGreen);
    views_.paintLight(kBeatLights[2], LightColour::kGreen);
    views_.paintLight(kBeatLights[3],
                     state_.drums.waltz() ? LightColour::kBlue : LightColour::kGreen);
}

// For example, with 32 steps per bar, step 70 shows bar 70 / 32 + 1 = 3. Step 0 shows bar 1.
void SequenceControl::DrumStep(int32_t step, bool mayEndSong) {
    // The lights work on non-negative step numbers; steps above 255 still move the beat
    // lights and the bar number.
    if (step < 0) return;
    gridPlayhead(step);
    views_.showBarNumber(step / kStepsPerBar + 1);
    // A requested end is checked only after the playhead and bar number are painted. Returning
    // here leaves the beat and bar lights as the last step left them.
    if (mayEndSong && endOfSong(step)) return;
    beatLights(step);
    barLights(step);
}

// The bar's last position is first repainted green, which clears a light left from the previous
// bar. k is the 1-based position within the shown bar. Example: offset 32, step 35 gives k = 3:
// DrumBeat3 turns yellow and DrumBeat2 green. Steps at or before the offset, or past the bar's
// last position, paint nothing more.
void SequenceControl::gridPlayhead(int32_t step) {
    const bool waltz = state_.drums.waltz();
    if (!waltz) views_.paintLight(kPlayhead[kStepsPerBar], LightColour::kGreen);
    views_.paintLight(kPlayhead[kWaltzPositions], LightColour::kGreen);
    const int32_t offset = state_.drumGrid.GridBarOffset;
    if (step <= offset) return;
    const int32_t k = step - offset;
    if ((waltz && k > kWaltzPositions) || k > kStepsPerBar) return;
    views_.paintLight(kPlayhead[k], LightColour::kYellow);
    if (k > 1) {
        views_.paintLight(kPlayhead[k - 1], LightColour::kGreen);
    } else if (!waltz) {
        views_.paintLight(kPlayhead[kStepsPerBar], LightColour::kGreen);
    }
}

// An end needs both a request and PlayMode 1. The bar end is the step whose remainder is 0 in
// four-four, or kWaltzPositions when WaltzFlag is 1.
bool SequenceControl::EndsSongAt(int32_t step) const {
    const SequenceState& seq = state_.sequence;
    if (!seq.EndRequested || seq.PlayMode != 1) return false;
    const int32_t barEnd = state_.drums.WaltzFlag == 1 ? kWaltzPositions : 0;
    return step % kStepsPerBar == barEnd;
}

// kStop goes out before the combo stop action. StopSequence then silences three times, and
// SilenceAll once more.
bool SequenceControl::endOfSong(int32_t step) {
    if (!EndsSongAt(step)) return false;
    state_.link.sendCommand(kStop);
    if (comboStop_) comboStop_();
    StopSequence();
    SilenceAll();
    return true;
}

void SequenceControl::beatLights(int32_t step) {
    // Each case turns the previous beat's light green and this beat's light yellow. Case 0 also
    // resets lights three and four, so a bar start clears whichever light was last lit in either
    // metre.
    switch ((step / kStepsPerBeat) % 4) {
        case 0:
            views_.paintLight(kBeatLights[2], LightColour::kGreen);
            views_.paintLight(kBeatLights[0], LightColour::kYellow);
            views_.paintLight(kBeatLights[3],
                             state_.drums.waltz() ? LightColour::kBlue : LightColour::kGreen);
            break;
        case 1:
            views_.paintLight(kBeatLights[0], LightColour::kGreen);
            views_.paintLight(kBeatLights[1], LightColour::kYellow);
            break;
        case 2:
            views_.paintLight(kBeatLights[1], LightColour::kGreen);
            views_.paintLight(kBeatLights[2], LightColour::kYellow);
            break;
        default:
            // In waltz, case 3 changes nothing, so the third light stays lit.
            if (!state_.drums.waltz()) {
                views_.paintLight(kBeatLights[2], LightColour::kGreen);
                views_.paintLight(kBeatLights[3], LightColour::kYellow);
            }
            break;
    }
}

// All sixteen lights go green, then the current row's pair goes yellow. Steps past the last bar
// leave every light green.
void SequenceControl::barLights(int32_t step) {
    for (int i = 0; i < kBars; ++i) {
        views_.paintLight(kBarLightsLeft[i], LightColour::kGreen);
        views_.paintLight(kBarLightsRight[i], LightColour::kGreen);
    }
    const int32_t row = step / kStepsPerBar;
    if (row < kBars) {
        views_.paintLight(kBarLightsLeft[row], LightColour::kYellow);
        views_.paintLight(kBarLightsRight[row], LightColour::kYellow);
    }
}

}  // namespace tunemate
