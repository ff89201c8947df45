// Starting and stopping the sequence, silencing every sound, and the lights that follow the
// steps.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/program_state.h"
#include "core/view_list.h"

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

// Every screen that follows the sequence, as one view.
class SequenceViews final : public SequenceView {
  public:
    void add(SequenceView* view) { list_.add(view); }
    void remove(SequenceView* view) { list_.remove(view); }
    void paintLight(std::string_view name, LightColour colour) override {
        list_.each([&](SequenceView& v) { v.paintLight(name, colour); });
    }
    void showBarNumber(int bar) override {
        list_.each([&](SequenceView& v) { v.showBarNumber(bar); });
    }

  private:
    ViewList<SequenceView> list_;
};

// All calls on the GUI thread.
class SequenceControl {
  public:
    // `panicAction` is the main screen's panic action; `stepWindow` is the window that
    // receives the steps (given to MessagePost at every start).
    SequenceControl(ProgramState& state, std::function<void()> panicAction, void* stepWindow);
    // The same, with `view` as its first view.
    SequenceControl(ProgramState& state, SequenceView& view, std::function<void()> panicAction,
                    void* stepWindow);

    // The screens that show the lights and the bar number; also usable as one view.
    SequenceViews& views() { return views_; }

    // Plays the pattern from its first step; calls off an end asked for before.
    void StartSequence();
    // While the drums still play after the end of the song was asked for (the one-finger
    // command): the sequence runs on from where the drums are, the end called off.
    void ContinueSequence();
    void StopSequence();
    void SilenceAll();
    void ResetBeatLights();

    // The program's side of one step: grid playhead, bar number, the requested end in PLAY
    // mode, beat lights and bar lights. Sends no drum note: beatlink sounds its own copy.
    // `mayEndSong` false: a requested end is not looked at on this step (it was asked for
    // only after the step's combo part went ahead of it).
    void DrumStep(int32_t step, bool mayEndSong = true);
    // Whether the requested end would be reached on `step`.
    bool EndsSongAt(int32_t step) const;

    // The combo screen's stop button action, run when a requested end is reached.
    void setComboStopAction(std::function<void()> action) { comboStop_ = std::move(action); }
    // What else every start does (the "WAITING!" window taken down: the song has begun).
    void setStartAction(std::function<void()> action) { started_ = std::move(action); }
    // Where StepTick is to be posted, when the window exists only after this object.
    void setStepWindow(void* window) { stepWindow_ = window; }

  private:
    void gridPlayhead(int32_t step);
    bool endOfSong(int32_t step);
    void beatLights(int32_t step);
    void barLights(int32_t step);

    ProgramState& state_;
    SequenceViews views_;
    std::function<void()> panicAction_;
    void* stepWindow_;
    std::function<void()> comboStop_;
    std::function<void()> started_;
};

}  // namespace tunemate
