// The accompaniment as the program wires it: the chord recognition behind the input window's
// handler (chord keys and the auto notes under through keys), and the combo step player after
// every drum step. main builds one; tests and benchmarks build the same.
#pragma once

#include <cstdint>
#include <functional>

#include "core/program_state.h"
#include "core/user_dialogs.h"
#include "combo/combo_step.h"
#include "drums/sequence_control.h"
#include "live/chord_input.h"
#include "live/handle_input.h"

namespace tunemate {

// All calls on the GUI thread.
class Accompaniment {
  public:
    // `stopTest` is the combo screen's Stop Test, which a channel clash runs.
    // `lights` carries the beat indicator (a light named "BeatIndicator"); `panicAction` is
    // the main screen's panic; `hideWaiting` takes the "WAITING!" window down. Everything
    // given must outlive this object.
    Accompaniment(ProgramState& state, SequenceControl& sequence, UserDialogs& dialogs,
                  SequenceView& lights, std::function<void()> panicAction,
                  std::function<void()> hideWaiting, SecondsClock clock = WallClockSeconds,
                  std::function<void()> stopTest = {});
    Accompaniment(const Accompaniment&) = delete;
    Accompaniment& operator=(const Accompaniment&) = delete;

    // Gives the input handler its chord input and auto notes; unplug before this goes.
    void plugInto(InputHandler& handler);
    static void unplugFrom(InputHandler& handler);

    // What a StepTick does: the drum step, then the combo step with the same step number,
    // unless OnStepPrepare played it ahead for the step with this tag.
    void OnStepTick(int32_t step, uint64_t tag = 0);
    // What a StepPrepare does, shortly before the step sounds: the combo step, its messages
    // held for the clock to send right after the step's drums. Not on the step where a
    // requested end stops the band: that step runs whole at its StepTick.
    void OnStepPrepare(int32_t step, uint64_t tag);

    ChordRecognition& chords() { return chords_; }
    ComboStepper& stepper() { return stepper_; }

  private:
    ProgramState& state_;
    SequenceControl& sequence_;
    LightBeatIndicator beat_;
    ChordRecognition chords_;
    ComboStepper stepper_;
    uint64_t preparedTag_ = 0;  // the step whose combo part went ahead
    bool endAskedAhead_ = false;  // and asked for the end while it did
};

}  // namespace tunemate
