/*
 * Tests DrumGrid against a GridPicture view that records each view call in maps, over a
 * RecordingEngine, with a DrumEditor that reports to a RecordingDrumView. FillGridRows picks which
 * sounds get the twelve rows. SpinUp and SpinDown move GridBarOffset by 32 steps at a time.
 * CellClick toggles a step of the bar on show and sends one write. RepaintDrumGrid paints every
 * cell and playhead light from the state. Each test gets a fresh fixture, so the pattern, the
 * engine's call list and the picture all start empty.
 */
#include "drums/drum_grid.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/drum_names.h"
#include "recording_drum_view.h"
#include "support/recording_engine.h"

namespace tunemate {
namespace {

using testing::EngineCall;
using testing::RecordingDrumView;
using testing::RecordingEngine;

// Keeps what the grid shows: each row's name and whether it shows, the bar, the slider, the
// colour of every cell and playhead light.
class GridPicture final : public DrumGridView {
  public:
    // Rows never shown are absent from the map, and operator[] reads them as false.
    void showRow(int row, bool shown) override { rowShown[row] = shown; }
    void showRowName(int row, std::string_view name) override { names[row] = std::string(name); }
    // Holds the last bar number the grid showed, 0 until it shows one.
    void showBarShown(int b) override { bar = b; }
    // -1 means the grid has not moved the slider yet.
    void moveVelocity(int v) override { velocity = v; }
    void paintCell(int row, int position, GridCellColour colour) override {
        // Keyed by (row, position). A repaint of all twelve rows fills 12 × 32 entries.
        cells[{row, position}] = colour;
    }
    void paintPlayhead(int position, LightColour colour) override { playhead[position] = colour; }

    std::map<int, bool> rowShown;
    std::map<int, std::string> names;
    int bar = 0;
    int velocity = -1;
    std::map<std::pair<int, int>, GridCellColour> cells;
    std::map<int, LightColour> playhead;
};

class DrumGridTest : public ::testing::Test {
  protected:
    // The picture is registered before any test body runs, so every grid call reaches it.
    DrumGridTest() { grid.addView(&picture); }

    // The names of the rows on show, top down.
    std::vector<std::string> shownNames() {
        // Row 1 is always taken, since it shows NONE when nothing has hits. Rows 2 to kGridRows
        // count only when shown.
        std::vector<std::string> out{picture.names[1]};
        for (int row = 2; row <= kGridRows; ++row) {
            if (picture.rowShown[row]) out.push_back(picture.names[row]);
        }
        return out;
    }
    // Every hit made here has velocity 100.
    void hit(int step, int drum) { state.drums.DrumGrid[step][drum] = 100; }
    GridCellColour cell(int row, int position) { return picture.cells[{row, position}]; }

    RecordingEngine engine;
    // Members are built in declaration order, so the engine exists before the state that takes it,
    // and the editor before the grid.
    ProgramState state{engine};
    RecordingDrumView drumView;
    DrumEditor editor{state, drumView};
    DrumGrid grid{state, editor};
    GridPicture picture;
};

TEST_F(DrumGridTest, RowsFollowDrumIndexOrderAndStopAtTwelve) {
    // Sounds with hits anywhere in the pattern, given out of order; the step 0 hit (the last
    // cell of bar 8) counts like any other.
    for (int drum : {40, 3, 21, 0}) hit(drum == 21 ? 0 : 100 + drum, drum);
    grid.FillGridRows();
    EXPECT_EQ(shownNames(),
              (std::vector<std::string>{"High Q", "Soratoh 2", "High-Mid Tom", "High Agogo"}));
    // The fourth row's sound, drum 40, is at index 3. A fifth row is not shown.
    EXPECT_EQ(state.drumGrid.GridRowDrum[3], 40);
    EXPECT_FALSE(picture.rowShown[5]);

    // Fifteen sounds: the first twelve by drum index get the rows. Hits beyond the named
    // sounds (a foreign file's) get none.
    state.drums.DrumGrid[7][61] = 90;
    state.drums.DrumGrid[7][200] = 90;
    // Drums 45 to 55 add eleven sounds to the four above, making fifteen. By index the twelfth is
    // 52, so 53 to 55 go without rows.
    for (int drum = 45; drum < 56; ++drum) hit(5, drum);
    grid.FillGridRows();
    const std::vector<std::string> names = shownNames();
    ASSERT_EQ(names.size(), size_t(kGridRows));
    EXPECT_EQ(names[11], std::string(DrumNames[52]));
    EXPECT_EQ(state.drumGrid.GridRowDrum[11], 52);
}

TEST_F(DrumGridTest, AnEmptyPatternShowsNoneOverTheSoundRowOneHadLast) {
    grid.FillGridRows();
    EXPECT_EQ(shownNames(), std::vector<std::string>{"NONE"});
    // Before any hits, row 1 edits drum 0.
    EXPECT_EQ(grid.rowDrum(1), 0);  // High Q before any grid was filled

    hit(3, 30);
    hit(3, 31);
    grid.FillGridRows();
    state.drums.DrumGrid[3][30] = 0;
    state.drums.DrumGrid[3][31] = 0;
    // Once the hits are gone, the grid shows NONE, but rows 1 and 2 keep drums 30 and 31 from the
    // last fill.
    grid.FillGridRows();
    EXPECT_EQ(shownNames(), std::vector<std::string>{"NONE"});
    EXPECT_EQ(grid.rowDrum(1), 30);
    EXPECT_EQ(grid.rowDrum(2), 31);  // hidden, but kept

    // Selecting row 1 asks the editor for the tab of the kept drum, 30.
    grid.SelectRowDrum(1);
    EXPECT_EQ(drumView.updates.back(), "tab 30");
}

TEST_F(DrumGridTest, SpinStopsAtTheFirstAndTheLastBar) {
    struct Case {
        std::vector<int> spins;  // +1 up, -1 down
        int bar;
    };
    const Case cases[] = {
        {{-1}, 1},
        {{+1, +1, -1}, 2},
        {{+1, +1, +1, +1, +1, +1, +1}, 8},
        {{+1, +1, +1, +1, +1, +1, +1, +1, +1}, 8},
        {{+1, +1, +1, +1, +1, +1, +1, +1, -1}, 7},
    };
    for (const Case& c : cases) {
        // Each case starts again from bar 1.
        state.drumGrid.GridBarOffset = 0;
        for (int spin : c.spins) spin > 0 ? grid.SpinUp() : grid.SpinDown();
        EXPECT_EQ(grid.barShown(), c.bar);
        // The offset is (bar − 1) × 32 in every case, e.g. bar 7 gives 192.
        EXPECT_EQ(state.drumGrid.GridBarOffset, (c.bar - 1) * 32);
        EXPECT_EQ(picture.bar, c.bar);
    }
    // Spinning changes what is shown, never the pattern, so the engine hears nothing.
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(DrumGridTest, ACellClickTogglesTheStepOfTheBarShownWithoutMarkingTheChange) {
    hit(1, 9);
    // The fill puts drum 9 on row 1.
    grid.FillGridRows();
    struct Case {
        int bar, position, step;
    };
    // Step = offset + position, wrapping 256 to 0: bar 3 position 24 is 64 + 24 = 88, bar 8
    // position 31 is 255, and bar 8 position 32 is 0.
    for (const Case c : {Case{1, 1, 1}, Case{3, 24, 88}, Case{8, 31, 255}, Case{8, 32, 0}}) {
        state.drumGrid.GridBarOffset = (c.bar - 1) * 32;
        engine.clear();
        grid.CellClick(1, c.position, 70);
        // The click at step 1 removes the hit placed there. Every other step was empty and takes
        // velocity 70.
        const int expected = c.step == 1 ? 0 : 70;  // step 1 held the hit
        EXPECT_EQ(state.drums.DrumGrid[c.step][9], expected) << c.step;
        ASSERT_EQ(engine.calls.size(), 1u);
        const EngineParams& sent = engine.calls[0].params;
        // The write sends the step as Row, the drum as Column and the new velocity as Value, with
        // Command 0.
        EXPECT_EQ(sent.Row, c.step);
        EXPECT_EQ(sent.Column, 9);
        EXPECT_EQ(sent.Value, expected);
        EXPECT_EQ(sent.Command, 0);
        EXPECT_EQ(cell(1, c.position), expected ? GridCellColour::kHit : GridCellColour::kEmpty);
    }
    EXPECT_FALSE(state.shell.Modified);

    // While the screen repaints, a click only paints.
    engine.clear();
    // With EditEnabled off, as during a repaint, the click changes the picture but sends no write.
    state.drums.EditEnabled = false;
    grid.CellClick(1, 5, 70);
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(DrumGridTest, RepaintPaintsFromThePatternAndMarksTheWaltzRests) {
    hit(StepOf(2, 3), 9);
    hit(StepOf(2, 26), 9);
    grid.FillGridRows();
    grid.SpinUp();
    // Set to 10 so the test can see the repaint put the slider back to the starting velocity.
    picture.velocity = 10;
    for (bool waltz : {false, true}) {
        // TimeSig 1 means waltz time and -1 four time.
        state.drums.TimeSig = waltz ? 1 : -1;
        grid.RepaintDrumGrid();
        EXPECT_EQ(picture.velocity, kGridStartVelocity);
        EXPECT_EQ(cell(1, 3), GridCellColour::kHit);
        EXPECT_EQ(cell(1, 4), GridCellColour::kEmpty);
        // In waltz time a rest position shows as a rest even when it holds a hit. This holds on
        // hidden rows too, such as row 12.
        EXPECT_EQ(cell(1, 26), waltz ? GridCellColour::kWaltzRest : GridCellColour::kHit);
        EXPECT_EQ(cell(12, 32), waltz ? GridCellColour::kWaltzRest : GridCellColour::kEmpty);
        EXPECT_EQ(picture.playhead[24], LightColour::kGreen);
        EXPECT_EQ(picture.playhead[25], waltz ? LightColour::kBlue : LightColour::kGreen);
        // The repaint paints every cell of all twelve rows, not only the rows on show.
        EXPECT_EQ(picture.cells.size(), size_t(kGridRows * 32));
    }
    // The repaint turns editing back on and leaves the pattern and the engine untouched.
    EXPECT_TRUE(state.drums.EditEnabled);
    EXPECT_EQ(state.drums.DrumGrid[StepOf(2, 26)][9], 100);
    EXPECT_TRUE(engine.calls.empty());
}

}  // namespace
}  // namespace tunemate
