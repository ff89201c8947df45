// The live half of the program wired as the windows wire it, over a recording engine: the
// input handler hands chord keys and through keys to the chord recognition, which starts the
// sequence; every step runs the drum step and then the combo step player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/user_dialogs.h"
#include "combo/combo_step.h"
#include "drums/sequence_control.h"
#include "live/chord_input.h"
#include "live/handle_input.h"
#include "support/null_views.h"
#include "support/recording_dialogs.h"
#include "support/recording_engine.h"

namespace tunemate::testing {

class BeatLog final : public ComboStepView {
  public:
    void paintBeatIndicator(LightColour colour) override { colours.push_back(colour); }
    std::vector<LightColour> colours;
};

class Band {
  public:
    // `seconds` is what the clock says whenever the dice are reseeded.
    explicit Band(int64_t seconds = 1000) : seconds(seconds) {
        sequence.setComboStep([this](int32_t step) { stepper.ComboStep(step); });
        handler.setChordInput(&chords);
        handler.setAutoNotes(&chords);
    }
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    // A key pressed (velocity > 0) or released (0) on MIDI channel 1.
    void key(int key, int velocity) {
        handler.HandleInput(0x90u | static_cast<uint32_t>(key) << 8 |
                            static_cast<uint32_t>(velocity) << 16);
    }
    // One StepTick: the drum step, then the combo step.
    void tick(int32_t step) { sequence.OnStepTick(step); }
    // The engine calls since the last look, one line each (RecordingEngine::summary).
    std::vector<std::string> sent() {
        std::vector<std::string> lines = engine.summary();
        engine.clear();
        return lines;
    }

    RecordingEngine engine;
    ProgramState state{engine};
    NullLights lights;
    int panics = 0;
    int waitingHidden = 0;
    int64_t seconds;
    int stepWindow = 0;  // its address stands for the drum tabs window
    SequenceControl sequence{state, lights, [this] { ++panics; }, &stepWindow};
    ChordRecognition chords{state, sequence, [this] { ++waitingHidden; },
                            [this] { return seconds; }};
    RecordingDialogs dialogs;
    BeatLog beat;
    ComboStepper stepper{
        state, sequence, dialogs, beat, [this] { ++panics; }, {}, [this] { return seconds; }};
    InputHandler handler{state};
};

}  // namespace tunemate::testing
