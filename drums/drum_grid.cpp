/*
 * Shows one bar of the drum pattern as a grid, with one row for each of up to kGridRows sounds
 * that have hits, and turns row and position clicks into steps and drums for DrumEditor. The
 * shared GridBarOffset holds the first step of the bar shown; barShown, stepAt and the spin
 * buttons all work from it. RepaintDrumGrid reuses CellClick as its painter by turning EditEnabled
 * off around the loop, so a repaint and a click colour cells the same way. Waltz colouring is
 * applied only by a full repaint.
 */
#include "drums/drum_grid.h"

#include <algorithm>

#include "core/drum_names.h"

namespace tunemate {

namespace {

// SpinUp falls back to this offset, so the offset never reaches kPatternSteps.
constexpr int kLastGridOffset = (kBars - 1) * kStepsPerBar;  // 224: bar 8

// Scans the whole pattern, not just one bar. A single hit anywhere earns the sound a row, even
// when the bar shown is empty for it.
bool HasHits(const DrumPattern& drums, int drum) {
    for (int step = 0; step < kPatternSteps; ++step) {
        if (drums.DrumGrid[step][drum] != 0) return true;
    }
    return false;
}

}  // namespace

int32_t DrumGrid::stepAt(int position) const {
    const int bar = std::clamp(barShown(), 1, kBars);
    return StepOf(bar, std::clamp(position, 1, kStepsPerBar));
}

int32_t DrumGrid::rowDrum(int row) const {
    // Rows count from 1 and GridRowDrum counts from 0. An invalid row gives drum 0.
    return validRow(row) ? state_.drumGrid.GridRowDrum[row - 1] : 0;
}

void DrumGrid::FillGridRows() {
    views_.each([](DrumGridView& v) {
        // Rows 2..12 are hidden and row 1 is named "none" first, so a pattern with no hits shows
        // only that row.
        for (int row = 2; row <= kGridRows; ++row) v.showRow(row, false);
        v.showRowName(1, kNoDrumName);
    });
    // Sounds beyond the named ones (only a foreign Mate file can give them hits) get no row.
    int taken = 0;
    // Sounds are taken in index order until kGridRows are taken. Any further sounds with hits get
    // no row.
    for (int drum = 0; drum < kDrumCount && taken < kGridRows; ++drum) {
        if (!HasHits(state_.drums, drum)) continue;
        const int row = ++taken;
        views_.each([&](DrumGridView& v) {
            v.showRowName(row, DrumNames[drum]);
            v.showRow(row, true);
        });
        state_.drumGrid.GridRowDrum[row - 1] = drum;
    }
    RepaintDrumGrid();
}

void DrumGrid::RepaintDrumGrid() {
    DrumPattern& drums = state_.drums;
    // Off for the whole paint loop, so the CellClick calls below only paint.
    drums.EditEnabled = false;
    const int bar = barShown();
    views_.each([bar](DrumGridView& v) {
        v.moveVelocity(kGridStartVelocity);
        v.showBarShown(bar);
    });
    // Each cell's click handler only paints while editing is off.
    for (int row = 1; row <= kGridRows; ++row) {
        for (int position = 1; position <= kStepsPerBar; ++position) CellClick(row, position, 0);
    }
    const bool waltz = drums.waltz();
    views_.each([waltz](DrumGridView& v) {
        // The first kWaltzPositions lights are always green. In waltz the positions after them
        // turn blue, and their cells are repainted as rests over what CellClick painted.
        for (int position = 1; position <= kWaltzPositions; ++position) {
            v.paintPlayhead(position, LightColour::kGreen);
        }
        for (int position = kWaltzPositions + 1; position <= kStepsPerBar; ++position) {
            v.paintPlayhead(position, waltz ? LightColour::kBlue : LightColour::kGreen);
            if (!waltz) continue;
            for (int row = 1; row <= kGridRows; ++row) {
                v.paintCell(row, position, GridCellColour::kWaltzRest);
            }
        }
    });
    // Turned back on so that clicks after a repaint toggle cells again.
    drums.EditEnabled = true;
}

void DrumGrid::CellClick(int row, int position, int velocity) {
    if (!validRow(row) || position < 1 || position > kStepsPerBar) return;
    const int32_t step = stepAt(position);
    const int32_t drum = rowDrum(row);
    DrumPattern& drums = state_.drums;
    if (drums.EditEnabled) editor_.ToggleDrumCell(step, drum, velocity);
    // The cell is read back after any toggle, so the colour shows the new value. A drum outside
    // the grid's columns paints as empty.
    const bool hit = drum >= 0 && drum < kGridDrums && drums.DrumGrid[step][drum] != 0;
    const GridCellColour colour = hit ? GridCellColour::kHit : GridCellColour::kEmpty;
    views_.each([&](DrumGridView& v) { v.paintCell(row, position, colour); });
}

void DrumGrid::SelectRowDrum(int row) {
    if (!validRow(row)) return;
    editor_.views().selectDrumTab(rowDrum(row));
}

void DrumGrid::SpinUp() {
    int32_t& offset = state_.drumGrid.GridBarOffset;
    // With 32 steps a bar and 256 in the pattern: offset 192 (bar 7) becomes 224 (bar 8). At 224
    // it would become 256, which is pulled back to 224, and so is any offset already past the end.
    if (offset < kPatternSteps) offset += kStepsPerBar;
    if (offset >= kPatternSteps) offset = kLastGridOffset;
    showBar();
}

void DrumGrid::SpinDown() {
    int32_t& offset = state_.drumGrid.GridBarOffset;
    // Stops at offset 0 (bar 1). The max also lifts a negative offset to 0.
    if (offset >= kStepsPerBar) offset -= kStepsPerBar;
    offset = std::max(offset, 0);
    showBar();
}

void DrumGrid::showBar() {
    const int bar = barShown();
    views_.each([bar](DrumGridView& v) { v.showBarShown(bar); });
    RepaintDrumGrid();
}

}  // namespace tunemate
