// The live half of the program wired as the windows wire it, over a recording engine: the
// input handler hands chord keys and through keys to the chord recognition, which starts the
// sequence; every step runs the drum step and then the combo step player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/user_dialogs.h"
#include "combo/combo_step.h"
#include "drums/sequence_control.h"
#include "program/accompaniment.h"
#include "live/chord_input.h"
#include "live/handle_input.h"
#include "support/null_views.h"
#include "support/recording_lights.h"
#include "support/recording_dialogs.h"
#include "support/recording_engine.h"

namespace tunemate::testing {


class Band {
  public:
    // `seconds` is what the clock says whenever the dice are reseeded.
    explicit Band(int64_t seconds = 1000) : seconds(seconds) { accompaniment.plugInto(handler); }
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    // A key pressed (velocity > 0) or released (0) on MIDI channel 1.
    void key(int key, int velocity) {
        handler.HandleInput(0x90u | static_cast<uint32_t>(key) << 8 |
                            static_cast<uint32_t>(velocity) << 16);
    }
    // One StepTick: the drum step, then the combo step.
    void tick(int32_t step) { accompaniment.OnStepTick(step); }
    // The engine calls since the last look, one line each (RecordingEngine::summary).
    std::vector<std::string> sent() {
        std::vector<std::string> lines = engine.summary();
        engine.clear();
        return lines;
    }

    RecordingEngine engine;
    ProgramState state{engine};
    RecordingLights lights;
    int panics = 0;
    int waitingHidden = 0;
    int64_t seconds;
    int stepWindow = 0;  // its address stands for the drum tabs window
    SequenceControl sequence{state, lights, [this] { ++panics; }, &stepWindow};
    RecordingDialogs dialogs;
    RecordingLights beat;  // the beat indicator
    // Wired as the program wires it: the chord input and auto notes in the handler, the
    // combo step after every drum step.
    Accompaniment accompaniment{state,
                                sequence,
                                dialogs,
                                beat,
                                [this] { ++panics; },
                                [this] { ++waitingHidden; },
                                [this] { return seconds; }};
    ChordRecognition& chords = accompaniment.chords();
    ComboStepper& stepper = accompaniment.stepper();
    InputHandler handler{state};
};

}  // namespace tunemate::testing
