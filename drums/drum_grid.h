// The drum grid: one bar of the pattern for up to twelve sounds at once, a row per sound that
// has hits, stepped through bar by bar. Cells toggle through DrumEditor like the drum tabs
// screen's, but a grid edit does not mark the pattern as changed.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/program_state.h"
#include "core/step_numbering.h"
#include "core/view_list.h"
#include "drums/drum_edit.h"
#include "drums/sequence_control.h"

namespace tunemate {

inline constexpr int kGridStartVelocity = 96;  // what a repaint gives new hits

enum class GridCellColour { kHit, kEmpty, kWaltzRest };

// What the drum grid screen shows. Rows are 1..12, positions 1..32. Every call comes from the
// GUI thread; controls moved here are moved from code, their change handlers do not run.
class DrumGridView {
  public:
    virtual ~DrumGridView() = default;
    // Rows 2..12 (TypePanel2..12) shown or hidden; row 1 is always shown.
    virtual void showRow(int /*row*/, bool /*shown*/) {}
    // The name panel of a row (DrumType1..12).
    virtual void showRowName(int /*row*/, std::string_view /*name*/) {}
    // BarNum: the bar shown, 1..8.
    virtual void showBarShown(int /*bar*/) {}
    // VolumeBar2 to `velocity`; VolumePanel keeps its text.
    virtual void moveVelocity(int /*velocity*/) {}
    virtual void paintCell(int /*row*/, int /*position*/, GridCellColour /*colour*/) {}
    // DrumBeat1..32.
    virtual void paintPlayhead(int /*position*/, LightColour /*colour*/) {}
};

// All calls on the GUI thread.
class DrumGrid {
  public:
    // `editor` toggles the cells and selects the drum tabs screen's tab; both must outlive
    // this object.
    DrumGrid(ProgramState& state, DrumEditor& editor) : state_(state), editor_(editor) {}

    void addView(DrumGridView* view) { views_.add(view); }
    void removeView(DrumGridView* view) { views_.remove(view); }

    // Chooses the rows: row 1 "NONE" unless a sound has hits, then the first twelve sounds
    // with hits in drum-index order; then repaints. Rows not taken keep their sound.
    void FillGridRows();
    // Paints every cell and the playhead row from the pattern, with waltz rests blue, and
    // gives new hits velocity 96. Changes no cell.
    void RepaintDrumGrid();
    // The click handler of the cell at `row`, `position`: toggles it with `velocity` while
    // editing is on, then paints it (no waltz rule: the next repaint makes a rest blue).
    void CellClick(int row, int position, int velocity);
    // The name of a row was clicked: the drum tabs screen selects that row's sound.
    void SelectRowDrum(int row);
    // SpinButton1: the next or the previous bar, stopping at bars 8 and 1.
    void SpinUp();
    void SpinDown();

    // The bar shown, 1..8.
    int barShown() const { return state_.drumGrid.GridBarOffset / kStepsPerBar + 1; }
    // The step of `position` in the bar shown (bar 8, position 32 is step 0).
    int32_t stepAt(int position) const;
    // The sound of a row 1..12.
    int32_t rowDrum(int row) const;

  private:
    static bool validRow(int row) { return row >= 1 && row <= kGridRows; }
    void showBar();

    ProgramState& state_;
    DrumEditor& editor_;
    ViewList<DrumGridView> views_;
};

}  // namespace tunemate
