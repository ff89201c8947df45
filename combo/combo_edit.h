// Reset, New and the refresh of the combo screen from the model. Each changes the model,
// sends what the parts need to beatlink, and tells the screen what to show through ComboView.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/program_state.h"

namespace tunemate {

// What the combo screen shows of the model. Implemented by the screen; every call comes from
// the GUI thread. Controls moved here are moved from code: their change handlers must not run.
class ComboView {
  public:
    virtual ~ComboView() = default;
    // The caption of grid button Inst<bar>Button<position>.
    virtual void showCell(int bar, int position, std::string_view caption) = 0;
    // Instrument box of part 1..4 selects `item` (0 blank, n = program n - 1).
    virtual void showInstrument(int part, int item) = 0;
    // Channel box of part 1..4 selects `item` (the channel 0..15).
    virtual void showChannel(int part, int item) = 0;
    // VolumeBar1 to `position`.
    virtual void showVolumeBar(int position) = 0;
    // VolumePanel shows a percentage.
    virtual void showVolumePercent(int percent) = 0;
    // The thirteen tool and test buttons back to red.
    virtual void resetToolButtons() = 0;
    virtual void showWaltzPanel(bool visible) = 0;
    // OctavePanel shows the through keys' octave.
    virtual void showOctave(int octave) = 0;
    // Octave box of part 1..4 selects `item` 0..4, or none for -1.
    virtual void showOctaveBox(int part, int item) = 0;
    // CurrentInstrument shows the through program's short name.
    virtual void showCurrentInstrument(std::string_view shortName) = 0;
    // Panel6 shows the split point.
    virtual void showSplitPoint(int splitPoint) = 0;
    // PanBar of part 1..4 to `position`.
    virtual void showPan(int part, int position) = 0;
};

// All calls on the GUI thread.
class ComboEditor {
  public:
    ComboEditor(ProgramState& state, ComboView& view) : state_(state), view_(view) {}

    // Back to one piano part on an empty grid; the through channel to program 0. Run when
    // the combo screen is created, by New and when a Mate file is opened.
    void Reset();
    // The NEW button: `saveFile` first when there are unsaved changes, then the split point
    // and the pans back to their start-up values, then Reset.
    void New(const std::function<void()>& saveFile);
    // Shows the whole model again and brings the output up to date: the through program and
    // every part's pan. The steps' stored volumes are kept.
    void Refresh();

  private:
    ProgramState& state_;
    ComboView& view_;
};

}  // namespace tunemate
