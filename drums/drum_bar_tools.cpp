#include "drums/drum_bar_tools.h"

#include <algorithm>
#include <string>

#include "core/step_numbering.h"

namespace tunemate {

namespace {

// A drum index that names a column of DrumGrid.
bool InColumns(int32_t drum) {
    return drum >= 0 && drum < kGridDrums;
}

}  // namespace

int DrumBarTools::currentBar() const {
    return std::clamp<int>(state_.drums.DrumBars, 1, kBars);
}

void DrumBarTools::Copy() {
    dialogs_.beep(BeepKind::kDefault);
    DrumPattern& drums = state_.drums;
    DrumBarToolState& tools = state_.drumBarTools;
    BarValues& buffer = state_.barBuffers.CopyBuffer;
    const int bar = currentBar();
    tools.CopyDrum = drums.EditDrum;
    for (int p = 1; p <= kStepsPerBar; ++p) {
        buffer[p - 1] =
            InColumns(tools.CopyDrum) ? drums.DrumGrid[StepOf(bar, p)][tools.CopyDrum] : 0;
    }
    tools.CopyFull = true;
}

void DrumBarTools::Paste() {
    const DrumBarToolState& tools = state_.drumBarTools;
    if (!tools.CopyFull) {
        dialogs_.beep(BeepKind::kError);
        dialogs_.message(std::string(kCopyBufferEmptyText), std::string(kCopyBufferEmptyCaption),
                         BoxIcon::kExclamation);
        return;
    }
    const BarValues& buffer = state_.barBuffers.CopyBuffer;
    const int bar = currentBar();
    for (int p = 1; p <= kStepsPerBar; ++p) {
        editor_.SetDrumCell(StepOf(bar, p), tools.CopyDrum, buffer[p - 1]);
    }
    view_.repaintDrumTabs();
}

void DrumBarTools::Clear() {
    DrumPattern& drums = state_.drums;
    DrumBarToolState& tools = state_.drumBarTools;
    BarValues& undo = state_.barBuffers.ClearUndoBuffer;
    const int bar = currentBar();
    state_.link.params().Value = 0;
    tools.UndoDrum = drums.EditDrum;
    tools.UndoBar = bar;
    for (int p = 1; p <= kStepsPerBar; ++p) {
        const int32_t step = StepOf(bar, p);
        undo[p - 1] = InColumns(tools.UndoDrum) ? drums.DrumGrid[step][tools.UndoDrum] : 0;
        editor_.SetDrumCell(step, tools.UndoDrum, 0);
    }
    tools.UndoValid = true;
    view_.repaintDrumTabs();
}

void DrumBarTools::Undo() {
    const DrumBarToolState& tools = state_.drumBarTools;
    if (!tools.UndoValid) return;
    // The bar comes back where it was cleared, and the sliders, BarNum and the loop that
    // beatlink plays all go back to that bar with it, so that what is shown, what plays and
    // what is saved agree.
    state_.drums.DrumBars = static_cast<int8_t>(std::clamp<int32_t>(tools.UndoBar, 1, kBars));
    editor_.ApplyBars();
    const BarValues& undo = state_.barBuffers.ClearUndoBuffer;
    const int bar = state_.drums.DrumBars;
    for (int p = 1; p <= kStepsPerBar; ++p) {
        editor_.SetDrumCell(StepOf(bar, p), tools.UndoDrum, undo[p - 1]);
    }
    view_.repaintDrumTabs();
}

}  // namespace tunemate
