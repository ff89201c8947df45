// What the combo screen's controls do: the grid write with the chosen tool, the bar tools,
// the parts' settings, the live settings of the through keys, and the test that plays the
// accompaniment against chords chosen with the mouse. Each is an operation on the model plus
// what the screen shows, through the combo editor's views.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "combo/combo_edit.h"
#include "core/program_state.h"
#include "core/user_dialogs.h"
#include "drums/sequence_control.h"

namespace tunemate {

inline constexpr std::string_view kUndoClearEmptyText = "UndoClear Buffer is Empty";

// All calls on the GUI thread.
class ComboComposer {
  public:
    // `panicAction` is the main screen's panic. Everything given must outlive this object.
    ComboComposer(ProgramState& state, ComboEditor& editor, SequenceControl& sequence,
                  UserDialogs& dialogs, std::function<void()> panicAction);

    // A click on grid button Inst<bar>Button<position>: the current tool, at the volume
    // bar's position, into that step.
    void GridClick(int bar, int position);
    // One of the eleven tool buttons, by its cell value (Znote 0, Note1Chord 1 ..
    // OctaveChord 10). In test mode the ten chord-tone buttons choose the test chord.
    void ToolClick(int value);

    // The compose bar and its tools.
    void SetComposeBar(int bar);
    void Copy();
    void Paste();
    void Clear();
    void Undo();

    // The parts' boxes and pan bars, part 1..4.
    void SetInstrument(int part, int item);
    void SetChannel(int part, int item);
    void SetOctaveItem(int part, int item);
    void SetPan(int part, int position);
    void SetVolumeBar(int position);
    // ThruBox: the through channel 0..15; the configuration file keeps it.
    void SetThroughChannel(int channel);

    // The live settings: split point 48..84, the through keys' octave -2..2, the harmony
    // voices 1..3 (each +1 up or -1 down), and the damp switch.
    void StepSplitPoint(int direction);
    void StepOctave(int direction);
    void StepAutoVoices(int direction);
    void ToggleDamp();

    // Start Test, Stop Test (also what a channel clash runs), and the drum start and stop.
    void StartTest();
    void StopTest();
    void DrumStart();
    void DrumStop();

  private:
    void testChord(int key);
    void testMinor();
    void testSeventh();
    void testSharp();
    void showNormalButtons();
    // The cells of the compose bar: positions 1..32 as steps.
    int32_t composeStep(int position) const;

    ProgramState& state_;
    ComboEditor& editor_;
    SequenceControl& sequence_;
    UserDialogs& dialogs_;
    std::function<void()> panicAction_;
};

}  // namespace tunemate
