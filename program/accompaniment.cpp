/*
 * Runs each step as a drum step and then a combo step, and can run the combo step early.
 * OnStepPrepare runs it ahead, with the engine holding its messages for the tagged step, and
 * records that tag. The matching OnStepTick then plays only the drums.
 */
#include "program/accompaniment.h"

namespace tunemate {

Accompaniment::Accompaniment(ProgramState& state, SequenceControl& sequence, UserDialogs& dialogs,
                             SequenceView& lights, std::function<void()> panicAction,
                             std::function<void()> hideWaiting, SecondsClock clock,
                             std::function<void()> stopTest)
    : state_(state),
      sequence_(sequence),
      beat_(lights),
      chords_(state, sequence, std::move(hideWaiting), clock),
      stepper_(state, sequence, dialogs, beat_, std::move(panicAction), std::move(stopTest),
               clock) {}

void Accompaniment::OnStepTick(int32_t step, uint64_t tag) {
    // Tag 0 never matches, since OnStepPrepare never records a zero tag.
    if (tag != 0 && tag == preparedTag_) {
        // The combo part went ahead: an end it asked for is for a later bar end, as it would
        // be had it run after the drum step.
        sequence_.DrumStep(step, !endAskedAhead_);
        return;
    }
    sequence_.DrumStep(step);
    stepper_.ComboStep(step);
}

void Accompaniment::OnStepPrepare(int32_t step, uint64_t tag) {
    if (tag == 0 || sequence_.EndsSongAt(step)) return;
    const bool endAsked = state_.sequence.EndRequested;
    Engine& engine = state_.link.engine();
    // The combo step's messages are held between HoldForStep and EndHold, to go out with that
    // step.
    engine.HoldForStep(tag);
    stepper_.ComboStep(step);
    engine.EndHold();
    preparedTag_ = tag;
    // This is true only when the end request went from off to on during the early combo step.
    endAskedAhead_ = !endAsked && state_.sequence.EndRequested;
}

void Accompaniment::plugInto(InputHandler& handler) {
    handler.setChordInput(&chords_);
    handler.setAutoNotes(&chords_);
}

void Accompaniment::unplugFrom(InputHandler& handler) {
    handler.setChordInput(nullptr);
    handler.setAutoNotes(nullptr);
}

}  // namespace tunemate
