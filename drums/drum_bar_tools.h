// COPY, PASTE, CLEAR and UNDO of the drum tabs screen: each acts on one bar of one sound, the
// bar that the bar sliders point at (DrumBars). The buffers are shared with the combo screen
// (BarBuffers); the flags are the drum screen's own (DrumBarToolState).
#pragma once

#include <string_view>

#include "core/program_state.h"
#include "core/user_dialogs.h"
#include "drums/drum_edit.h"

namespace tunemate {

inline constexpr std::string_view kCopyBufferEmptyText = "Copy Buffer is Empty";
inline constexpr std::string_view kCopyBufferEmptyCaption = "ERROR";

// All calls on the GUI thread. None of them sets Modified.
class DrumBarTools {
  public:
    DrumBarTools(ProgramState& state, DrumEditor& editor, DrumPatternView& view,
                 UserDialogs& dialogs)
        : state_(state), editor_(editor), view_(view), dialogs_(dialogs) {}

    // Takes the bar of the sound being edited into CopyBuffer, after the default beep.
    void Copy();
    // Writes CopyBuffer into the bar of the sound that was copied, whatever tab is shown now;
    // with nothing copied yet, an error box instead.
    void Paste();
    // Empties the bar of the sound being edited, keeping it in ClearUndoBuffer.
    void Clear();
    // Puts the last cleared bar back where it was, and brings the bar count, both sliders,
    // BarNum and beatlink back to that bar. Nothing before the first CLEAR.
    void Undo();

  private:
    // The bar the sliders point at, 1..8.
    int currentBar() const;

    ProgramState& state_;
    DrumEditor& editor_;
    DrumPatternView& view_;
    UserDialogs& dialogs_;
};

}  // namespace tunemate
