/*
 * Tests the combo editor and the combo pattern model through a RecordingEngine and a
 * RecordingComboView, which record the engine calls and the screen updates made. The name and
 * octave tables, cell writing, octave items and the chord latch are checked on a bare
 * ComboPattern. Reset, Refresh and New run on the fixture's ProgramState, and their results are
 * compared exactly: the stored model, the engine's record and the view's record. A test that
 * clears the records partway, as the New test does, compares only what followed.
 */
#include "combo/combo_edit.h"
#include "core/gm_short_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/combo_names.h"
#include "core/step_numbering.h"
#include "support/recording_combo_view.h"
#include "support/recording_engine.h"

namespace tunemate {
namespace {

using testing::EngineCall;
using testing::RecordingComboView;
using testing::RecordingEngine;

// Each test gets a fresh engine, state, view and editor. The members are declared in that order,
// so the ProgramState is built on an engine that already exists, and the editor on a state and
// view that exist.
class ComboEditTest : public ::testing::Test {
  protected:
    // Fills the model with values no reset would leave.
    void scramble() {
        // Every field a reset or refresh touches gets a value neither would produce, so a test can
        // tell what was reset and what was left alone.
        ComboPattern& c = state.combo;
        c.ComboPrograms.fill(7);
        c.ComboChannels.fill(9);
        c.ComboCells.fill(5);
        c.ComboVolumes.fill(33);
        c.OctaveBase.fill(36);
        c.ComboPans = {1, 2, 3, 4, 5};
        c.VolumeBarPosition = 100;
        state.live.CurrentOctave = 2;
        state.live.ThroughTranspose = 24;
        state.live.SplitPoint = 70;
        state.input.ThroughProgram = 5;
        state.input.ThroughChannel = 3;
    }

    // The pans the refresh sends: (channel, pan) of each 245 call.
    std::vector<std::pair<int, int>> pansSent() const {
        std::vector<std::pair<int, int>> out;
        for (const EngineCall& call : engine.calls) {
            // Only parameter records are kept; short messages and records with other commands are
            // passed over.
            if (call.kind == EngineCall::kParams && call.params.Command == kChannelPan) {
                out.push_back({call.params.Channel, call.params.Setting});
            }
        }
        return out;
    }

    RecordingEngine engine;
    ProgramState state{engine};
    RecordingComboView view;
    ComboEditor editor{state, view};
};

TEST(ComboNames, InstrumentsCaptionsAndOctaveItems) {
    // The instrument table is checked at its first, a middle and its last program number.
    EXPECT_EQ(InstrumentNames[0], "Grand Piano");
    EXPECT_EQ(InstrumentNames[48], "Strings");
    EXPECT_EQ(InstrumentNames[127], "GunShot");
    EXPECT_EQ(CellCaptions[0], "  ");
    EXPECT_EQ(CellCaptions[5], "C ");
    EXPECT_EQ(CellCaptions[10], ":C");
    // CellCaption returns the blank caption for 11 and for -3, values the table does not index.
    EXPECT_EQ(CellCaption(11), "  ");
    EXPECT_EQ(CellCaption(-3), "  ");
}

TEST(ComboNames, OctaveBoxItemsMapBothWays) {
    struct Case {
        int item;
        const char* caption;
        int32_t base;
    };
    // Item i stands for base 84 - 12*i: item 0 is octave 2 at 84 and item 4 is octave -2 at 36.
    // Each mapping is checked both ways.
    for (const Case c : {Case{0, "2", 84}, Case{1, "1", 72}, Case{2, "0", 60}, Case{3, "-1", 48},
                         Case{4, "-2", 36}}) {
        EXPECT_EQ(OctaveItems[c.item], c.caption);
        EXPECT_EQ(OctaveBaseOfItem(c.item), c.base);
        EXPECT_EQ(OctaveItemOfBase(c.base), c.item);
    }
    // Bases that are not one of the five map to item -1, whether they are off the twelve-step grid
    // like 61 or beyond it like 24 and 96.
    for (int32_t base : {0, 24, 61, 96, -12}) EXPECT_EQ(OctaveItemOfBase(base), -1) << base;
}

TEST(ComboCells, ACellAndItsVolumeAreWrittenTogether) {
    ComboPattern combo;
    // The cell lands at index 0, so StepOf(8, 32) gives step 0.
    combo.WriteCell(StepOf(8, 32), 5, 100);  // the last position of bar 8
    EXPECT_EQ(combo.ComboCells[0], 5);
    EXPECT_EQ(combo.ComboVolumes[0], 100);
    // Step 256 and step -1 are refused: index 256 exists in the arrays but stays 0.
    combo.WriteCell(256, 3, 90);
    combo.WriteCell(-1, 3, 90);
    EXPECT_EQ(combo.ComboCells[256], 0);
    EXPECT_EQ(combo.ComboVolumes[256], 0);

    combo.SetOctaveItem(4, 4);  // bass "-2"
    combo.SetOctaveItem(1, 0);  // piano "2"
    combo.SetOctaveItem(0, 0);  // no such part
    combo.SetOctaveItem(2, 5);  // no such item
    // Parts 1 to 4 map to indexes 0 to 3. The bass (part 4) gets item 4's base 36 at index 3, the
    // piano (part 1) gets item 0's 84 at index 0, and the refused calls leave 60.
    EXPECT_EQ(combo.OctaveBase, (std::array<int32_t, 5>{84, 60, 60, 36, 60}));
}

TEST(ChordLatch, KeepsTheFourLowestTones) {
    struct Case {
        std::vector<int> flagged;
        std::array<int32_t, 4> notes;
    };
    // The lowest four flagged indexes are kept in ascending order, and any slots left over are
    // filled with 0. For example, {19, 2, 11, 15, 18, 5} gives {2, 5, 11, 15}, and nothing flagged
    // gives all zeros.
    const std::vector<Case> cases = {
        {{0, 4, 7}, {0, 4, 7, 0}},
        {{0, 4, 7, 10}, {0, 4, 7, 10}},
        {{0, 4, 7, 10, 14}, {0, 4, 7, 10}},
        {{19, 2, 11, 15, 18, 5}, {2, 5, 11, 15}},
        {{19}, {19, 0, 0, 0}},
        {{}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ComboPattern combo;
        combo.ChordNotes = {9, 9, 9, 9};
        // RebuildChordNotes overwrites all four ChordNotes, so the preset 9s never survive.
        for (int s : c.flagged) combo.CommittedVelocity[s] = 80;
        combo.RebuildChordNotes();
        EXPECT_EQ(combo.ChordNotes, c.notes);
    }
    ComboPattern combo;
    combo.CommittedVelocity.fill(1);
    combo.RebuildChordNotes();
    combo.ChordSize = 4;
    // ClearChordLatch zeroes all twenty velocities, the four notes and the size together.
    combo.ClearChordLatch();
    EXPECT_EQ(combo.CommittedVelocity, (std::array<int32_t, 20>{}));
    EXPECT_EQ(combo.ChordNotes, (std::array<int32_t, 4>{}));
    EXPECT_EQ(combo.ChordSize, 0);
}

TEST_F(ComboEditTest, ResetLeavesOnlyThePianoOnItsChannels) {
    scramble();
    editor.Reset();
    const ComboPattern& c = state.combo;
    // Only index 1 keeps a program (1); every other slot is emptied, and the channels return to
    // fixed values.
    EXPECT_EQ(c.ComboPrograms, (std::array<int32_t, 9>{0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.ComboChannels, (std::array<int32_t, 8>{9, 0, 2, 1, 4, 9, 9, 9}));
    // Cells are cleared only over steps 0 to 255; the scrambled 5s in steps 256 to 299 are left.
    for (int step = 0; step < 256; ++step) ASSERT_EQ(c.ComboCells[step], 0) << step;
    for (int step = 256; step < 300; ++step) ASSERT_EQ(c.ComboCells[step], 5) << step;
    for (int32_t v : c.ComboVolumes) ASSERT_EQ(v, 33);  // Reset leaves the volumes
    EXPECT_EQ(c.OctaveBase, (std::array<int32_t, 5>{60, 60, 60, 60, 60}));
    EXPECT_EQ(c.ComboPans, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(state.live.CurrentOctave, 0);
    EXPECT_EQ(state.live.ThroughTranspose, 0);
    // CurrentOctave and ThroughTranspose return to 0, but SplitPoint keeps the scrambled 70.
    EXPECT_EQ(state.live.SplitPoint, 70);
    // The melody keeps the sound last chosen on the keyboard.
    EXPECT_EQ(state.input.ThroughProgram, 5);

    // Program 0 on the through channel, then the melody's own program, shown as its short
    // name; then the pans.
    std::vector<std::string> expected{"Short 67 0 0", "Short 67 5 0"};
    // Kind 67 is 64 + ThroughChannel 3, a program change on channel 3; the five Params 245 records
    // follow it.
    for (int i = 0; i < 5; ++i) expected.push_back("Params 245");
    EXPECT_EQ(engine.summary(), expected);
    EXPECT_EQ(pansSent(),
              (std::vector<std::pair<int, int>>{{3, 64}, {0, 2}, {2, 3}, {1, 4}, {4, 5}}));
    EXPECT_EQ(engine.calls[2].params.Value, 100);  // VolumeBar1's position before the refresh

    ASSERT_FALSE(view.updates.empty());
    // The integer division truncates 78.74 to 78, and this is the view's first update.
    EXPECT_EQ(view.updates.front(), "volume% 78");  // 100 * 100 / 127
    EXPECT_NE(std::find(view.updates.begin(), view.updates.end(),
                        "instrument name " + std::string(GmShortName(5))),
              view.updates.end());
    // There is one caption per step of eight 32-position bars, and all are blank after the reset.
    ASSERT_EQ(view.cells.size(), 256u);
    for (const auto& cell : view.cells) EXPECT_EQ(cell.caption, "  ");
}

TEST_F(ComboEditTest, RefreshShowsTheModelAndKeepsTheStoredVolumes) {
    ComboPattern& c = state.combo;
    for (int step = 0; step < 256; ++step) {
        c.ComboCells[step] = step % 11;
        c.ComboVolumes[step] = step % 128;
    }
    const auto volumes = c.ComboVolumes;
    c.ComboPrograms = {0, 1, 49, 57, 33, 0, 0, 0, 0};
    c.ComboChannels = {0, 0, 2, 1, 4, 0, 0, 0};
    c.ComboPans = {64, 10, 20, 30, 127};
    c.OctaveBase = {84, 72, 36, 61, 60};
    // VolumeBarPosition 20 is replaced by 64 during the refresh, while the stored cell volumes
    // stay as they were.
    c.VolumeBarPosition = 20;
    state.drums.TimeSig = 1;
    state.live.CurrentOctave = -2;
    state.input.ThroughProgram = 10;
    state.input.ThroughChannel = 6;

    editor.Refresh();

    EXPECT_EQ(c.ComboVolumes, volumes);
    EXPECT_EQ(c.VolumeBarPosition, 64);
    // ThroughTranspose follows CurrentOctave at twelve semitones an octave: -2 gives -24.
    EXPECT_EQ(state.live.ThroughTranspose, -24);
    ASSERT_EQ(view.cells.size(), 256u);
    for (const auto& cell : view.cells) {
        // Each caption is checked against the step its cell's bar and position map to, using the
        // same wrap as the step numbering.
        const int step = ((cell.bar - 1) * 32 + cell.position) % 256;
        EXPECT_EQ(cell.caption, CellCaptions[step % 11]) << cell.bar << "/" << cell.position;
    }
    EXPECT_EQ(view.cells.back().bar, 8);
    EXPECT_EQ(view.cells.back().position, 32);
    EXPECT_EQ(view.cells.back().caption, "  ");  // step 0, not step 256
    // The parts show ComboPrograms[1..4] and ComboChannels[1..4]. volume% 50 is 64 * 100 / 127
    // truncated, and waltzpanel 1 comes from TimeSig 1. The octave bases 84, 72, 36 and 61 show
    // items 0, 1, 4 and -1; the fifth base is not shown.
    EXPECT_EQ(view.updates, (std::vector<std::string>{
                                "instrument 1 1", "channel 1 0", "instrument 2 49", "channel 2 2",
                                "instrument 3 57", "channel 3 1", "instrument 4 33", "channel 4 4",
                                "volumebar 64", "volume% 50", "tools red", "waltzpanel 1",
                                "octave -2", "octavebox 1 0", "octavebox 2 1", "octavebox 3 4",
                                "octavebox 4 -1", "instrument name MusicBox"}));
    // Short 70 10 0 is program 10 on through channel 6; unlike Reset, no program 0 is sent before
    // it.
    EXPECT_EQ(engine.summary(),
              (std::vector<std::string>{"Short 70 10 0", "Params 245", "Params 245", "Params 245",
                                        "Params 245", "Params 245"}));
    EXPECT_EQ(pansSent(),
              (std::vector<std::pair<int, int>>{{6, 64}, {0, 10}, {2, 20}, {1, 30}, {4, 127}}));
    // After sending, the shared parameter record's Command is back at 0.
    EXPECT_EQ(state.link.params().Command, 0);
}

// A second refresh must leave the stored cells and volumes as the first one left them.
TEST_F(ComboEditTest, RefreshTwiceChangesNothingStored) {
    ComboPattern& c = state.combo;
    c.ComboCells[0] = 5;
    c.ComboVolumes[0] = 111;
    c.ComboCells[1] = 1;
    c.ComboVolumes[1] = 7;
    editor.Refresh();
    editor.Refresh();
    EXPECT_EQ(c.ComboVolumes[0], 111);
    EXPECT_EQ(c.ComboVolumes[1], 7);
    EXPECT_EQ(c.ComboCells[0], 5);
}

// With unsaved changes the save callback runs once, before any engine call or view update; without
// them it never runs.
TEST_F(ComboEditTest, NewSavesFirstOnlyWithUnsavedChanges) {
    for (bool modified : {true, false}) {
        SCOPED_TRACE(modified);
        scramble();
        engine.clear();
        view.updates.clear();
        state.shell.Modified = modified;
        std::vector<size_t> saves;
        // The callback records how many engine calls and view updates came before it, so a
        // recorded 0 proves it ran first.
        editor.New([&] { saves.push_back(engine.calls.size() + view.updates.size()); });
        EXPECT_EQ(saves, modified ? std::vector<size_t>{0} : std::vector<size_t>{});
        // New shows the split point 54 and the four centred pans first, then resets, and the reset
        // sends the five pans.
        EXPECT_EQ(state.live.SplitPoint, 54);
        EXPECT_EQ(state.combo.ComboPans, (std::array<int32_t, 5>{64, 64, 64, 64, 64}));
        ASSERT_GE(view.updates.size(), 5u);
        EXPECT_EQ(
            std::vector<std::string>(view.updates.begin(), view.updates.begin() + 5),
            (std::vector<std::string>{"split 54", "pan 1 64", "pan 2 64", "pan 3 64", "pan 4 64"}));
        EXPECT_EQ(state.combo.ComboPrograms[1], 1);  // then Reset
        EXPECT_EQ(pansSent().size(), 5u);
    }
}

TEST_F(ComboEditTest, ThroughProgramOutsideTheProgramsIsNotSent) {
    // As an int8_t, 200 is stored as -56.
    state.input.ThroughProgram = static_cast<int8_t>(200);  // a file byte above 127
    editor.Refresh();
    // The negative program is not sent. Program 0 goes to channel 0 instead, and the stored value
    // becomes 0.
    EXPECT_EQ(engine.summary().front(), "Short 64 0 0");
    EXPECT_EQ(state.input.ThroughProgram, 0);
}

}  // namespace
}  // namespace tunemate
