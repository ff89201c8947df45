// The combo step player: at every step of the running pattern it latches the chord held below
// the split point, runs the one-finger commands, blinks the beat indicator and plays the
// cell of ComboPattern for that step on the four parts (piano, strings, brass, bass).
//
// Everything here runs on the GUI thread, inside the StepTick handler right after the drum
// step, in order with the input handler and the screens' clicks. A step allocates nothing
// and never waits.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/program_state.h"
#include "core/user_dialogs.h"
#include "core/combo_step_state.h"
#include "drums/sequence_control.h"

namespace tunemate {

inline constexpr std::string_view kChannelClashMessage =
    "The THROUGH channel \nis the same as one of the \nCOMBO instrument Channels. \nPlease "
    "change it on the \nCOMBO SCREEN.";
inline constexpr std::string_view kChannelClashCaption = "ERROR";

// What the combo screen shows of the running accompaniment.
class ComboStepView {
  public:
    virtual ~ComboStepView() = default;
    // BeatIndicator: blue and yellow in turn, one colour a beat.
    virtual void paintBeatIndicator(LightColour colour) = 0;
};

// The beat indicator as one of the screens' lights, found by its object name.
class LightBeatIndicator final : public ComboStepView {
  public:
    explicit LightBeatIndicator(SequenceView& lights) : lights_(lights) {}
    void paintBeatIndicator(LightColour colour) override {
        lights_.paintLight("BeatIndicator", colour);
    }

  private:
    SequenceView& lights_;
};

// Forgets the test chord: the flagged tones (CommittedVelocity) and ChordSize, the held keys
// and the minor, sharp and seventh marks. ChordNotes keep the last chord's tones.
void ClearTestChord(ProgramState& state);

// What the combo screen's Stop Test does to the program and the output: leaves the test,
// the main screen's panic (`panicAction`), SilenceAll, forgets the test chord and stops the
// sequence. `showNormalButtons` puts the screen's chord-tone buttons back (hints on, red,
// normal captions); it may be empty where there is no screen.
void StopChordTest(ProgramState& state, SequenceControl& sequence,
                   const std::function<void()>& panicAction,
                   const std::function<void()>& showNormalButtons);

class ComboStepper {
  public:
    // `panicAction` is the main screen's panic (PanicBtn); `stopTest` the combo screen's Stop
    // Test action, which a channel clash runs (empty: StopChordTest without a screen);
    // `clock` gives the time in whole seconds that reseeds the dice before each walking
    // note. Everything given must outlive this object.
    ComboStepper(ProgramState& state, SequenceControl& sequence, UserDialogs& dialogs,
                 ComboStepView& view, std::function<void()> panicAction,
                 std::function<void()> stopTest = {}, SecondsClock clock = WallClockSeconds);

    // The whole work of one step (0..255, as StepTick carries it).
    void ComboStep(int32_t step);
    // The MIDI part of a step: the strings' silence reset and the four parts' notes. Alone,
    // it is what a step does during the combo screen's test.
    void PlayComboStep(int32_t step);

  private:
    void oneFingerCommand();
    void latchChord(int held);
    void resetStrings();
    void channelClash();
    void walkingNote(int32_t channel, int32_t volume);
    void bassNote(int32_t channel, int32_t volume);
    // Piano, strings or brass (position 1..3) play the cell; false when the step must end.
    bool playCell(int position, int32_t channel, int32_t cell, int32_t volume);
    void playSingleNote(int position, int32_t channel, int32_t cell, int32_t note, int32_t volume);
    void playChord(int position, int32_t channel, int firstEntry, int32_t octave, int32_t volume);
    // The tone that a value of 4 or 9 stands for: the fourth chord note, or the first an
    // octave up when fewer than four pitch classes are held.
    int32_t fourthTone() const;

    ProgramState& state_;
    SequenceControl& sequence_;
    UserDialogs& dialogs_;
    ComboStepView& view_;
    std::function<void()> panicAction_;
    std::function<void()> stopTest_;
    SecondsClock clock_;
};

}  // namespace tunemate
