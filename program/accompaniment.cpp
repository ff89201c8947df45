#include "program/accompaniment.h"

namespace tunemate {

Accompaniment::Accompaniment(ProgramState& state, SequenceControl& sequence, UserDialogs& dialogs,
                             SequenceView& lights, std::function<void()> panicAction,
                             std::function<void()> hideWaiting, SecondsClock clock,
                             std::function<void()> stopTest)
    : sequence_(sequence),
      beat_(lights),
      chords_(state, sequence, std::move(hideWaiting), clock),
      stepper_(state, sequence, dialogs, beat_, std::move(panicAction), std::move(stopTest),
               clock) {}

void Accompaniment::OnStepTick(int32_t step) {
    sequence_.DrumStep(step);
    stepper_.ComboStep(step);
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
