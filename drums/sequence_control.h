// Starting and stopping the sequence, silencing every sound, and the lights that follow the
// steps.
#pragma once

#include <functional>
#include <string_view>

#include "app/program_state.h"

namespace tunemate {

enum class LightColour { kGreen, kYellow, kBlue };

// What the screens show of the running sequence. Lights are addressed by the object name of
// their panel ("BeatOne", "tempo3a", "DrumBeat17"); the bar number goes to both "WhichBar"
// captions (drum grid and combo screens).
class SequenceView {
public:
    virtual ~SequenceView() = default;
    virtual void paintLight(std::string_view name, LightColour colour) = 0;
    virtual void showBarNumber(int bar) = 0;
};

class SequenceControl {
public:
    // `panicAction` is the main screen's panic action; `stepWindow` is the window that
    // receives the steps (given to MessagePost at every start).
    SequenceControl(ProgramState& state, SequenceView& view, std::function<void()> panicAction,
                    void* stepWindow);

    void StartSequence();
    void StopSequence();
    void SilenceAll();
    void ResetBeatLights();

private:
    ProgramState& state_;
    SequenceView& view_;
    std::function<void()> panicAction_;
    void* stepWindow_;
};

}  // namespace tunemate
