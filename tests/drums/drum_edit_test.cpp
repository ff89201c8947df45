/*
 * Drives each DrumEditor operation against a recording engine and a recording view, then checks
 * three things: the pattern fields it changed, the exact EngineParams records it sent, and the
 * update strings the view received. The fixture builds its members in declaration order (the
 * engine, then ProgramState over it, then the view, then the editor over both), and the editor
 * writes into the same state.drums and state.link that the tests inspect. Free tests beside it pin
 * the step numbering and the drum name tables that the editor's rows and columns depend on.
 */
#include "drums/drum_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/drum_names.h"
#include "core/step_numbering.h"
#include "recording_drum_view.h"
#include "support/recording_engine.h"

namespace tunemate {
namespace {

using testing::EngineCall;
using testing::RecordingDrumView;
using testing::RecordingEngine;

class DrumEditTest : public ::testing::Test {
  protected:
    // Collects every recorded call's params. Any recorded call that is not a Params call fails the
    // test, but its params are still returned so the caller's count check reports too.
    std::vector<EngineParams> sent() const {
        std::vector<EngineParams> out;
        for (const EngineCall& c : engine.calls) {
            EXPECT_EQ(c.kind, EngineCall::kParams);
            out.push_back(c.params);
        }
        return out;
    }

    // Order matters: members are built top to bottom, state is given engine and editor is given
    // state and view, so moving a line up would hand over an object not yet built.
    RecordingEngine engine;
    ProgramState state{engine};
    RecordingDrumView view;
    DrumEditor editor{state, view};
};

// A step is ((bar - 1) * 32 + position) modulo 256, so bar 3 position 24 gives 64 + 24 = 88, and
// bar 8 position 32 gives 256, which wraps to 0.
TEST(StepNumbering, BarAndPositionToStep) {
    struct Case {
        int bar, position, step;
    };
    for (const Case c : {Case{1, 1, 1}, Case{1, 32, 32}, Case{2, 1, 33}, Case{3, 24, 88},
                         Case{8, 1, 225}, Case{8, 31, 255}, Case{8, 32, 0}}) {
        EXPECT_EQ(StepOf(c.bar, c.position), c.step) << c.bar << "/" << c.position;
        EXPECT_EQ(PositionOf(c.step), c.position) << c.step;
    }
    // Waltz rests are positions 25 to 32 of any bar; step 0 is position 32 and step 255 is
    // position 31, so both rest.
    EXPECT_FALSE(IsWaltzRest(24));
    EXPECT_TRUE(IsWaltzRest(25));
    EXPECT_TRUE(IsWaltzRest(0));  // bar 8, position 32
    EXPECT_TRUE(IsWaltzRest(255));
}

// DrumNames is indexed by key minus the first drum key; index 60 being key 87 puts that first key
// at 27. Only tab 9's caption is spelt differently from its name.
TEST(DrumNamesTest, TabNineIsSpelledDifferently) {
    EXPECT_EQ(DrumNames[0], "High Q");
    EXPECT_EQ(DrumNames[9], "Accoustic Bass Drum");
    EXPECT_EQ(DrumTabCaptions[9], "Accoustic Base Drum");
    EXPECT_EQ(DrumNames[60], "Open Surdo");  // key 87
    for (int d = 0; d < kDrumCount; ++d) {
        if (d != 9) {
            EXPECT_EQ(DrumNames[d], DrumTabCaptions[d]) << d;
        }
    }
}

// The grid has 300 rows although only steps 0 to 255 are played or sent.
TEST_F(DrumEditTest, StartsAsTheProgramStarts) {
    const DrumPattern& d = state.drums;
    EXPECT_EQ(d.EditDrum, 9);
    EXPECT_EQ(d.DrumBars, 1);
    EXPECT_EQ(d.TimeSig, -1);
    EXPECT_EQ(d.QuantiseState, 1);
    EXPECT_EQ(d.DrumChannelToggle, 1);
    EXPECT_TRUE(d.EditEnabled);
    EXPECT_EQ(d.DrumGrid.size(), 300u);
    EXPECT_EQ(d.DrumPan[0], 64);
    EXPECT_EQ(d.DrumPan[99], 64);
}

// Each toggle is one cell write: Value, Row, Column, command 0, marked as a cell.
TEST_F(DrumEditTest, ToggleWritesTheCellAndSendsIt) {
    struct Case {
        int32_t before, velocity, after;
    };
    const int step = 0, drum = 36;  // step 0: the last position of bar 8
    // An empty cell takes the velocity; a filled cell is cleared whatever the velocity. A velocity
    // of 0 on an empty cell leaves it 0, but one record is still sent.
    for (const Case c : {Case{0, 96, 96}, Case{70, 96, 0}, Case{0, 0, 0}, Case{127, 0, 0}}) {
        engine.clear();
        state.drums.DrumGrid[step][drum] = c.before;
        editor.ToggleDrumCell(step, drum, c.velocity);
        EXPECT_EQ(state.drums.DrumGrid[step][drum], c.after);
        const auto calls = sent();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Value, c.after);
        EXPECT_EQ(calls[0].Row, 0);
        EXPECT_EQ(calls[0].Column, drum);
        EXPECT_EQ(calls[0].Command, kUpdate);
        EXPECT_EQ(calls[0].Reserved, 0);  // the interface leaves it unset
        EXPECT_EQ(state.link.params().Reserved, 0);
    }
    EXPECT_EQ(state.drums.EditStep, step);
    EXPECT_EQ(state.drums.EditDrum, drum);
    EXPECT_FALSE(state.shell.Modified);  // the caller's business
}

// The second toggle ignores its velocity of 30 because the cell is already set, so the cell ends
// empty.
TEST_F(DrumEditTest, TogglingTwiceRestoresAnEmptyCellWhateverTheSlider) {
    editor.ToggleDrumCell(77, 11, 96);
    editor.ToggleDrumCell(77, 11, 30);
    EXPECT_EQ(state.drums.DrumGrid[77][11], 0);
    const auto calls = sent();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Value, 96);
    EXPECT_EQ(calls[1].Value, 0);
}

TEST_F(DrumEditTest, CellsBeyondWhatBeatlinkCanAddressAreIgnored) {
    // Step 256 would reach beatlink as step 0 and plant a hit the grid does not show.
    editor.SetDrumCell(256, 3, 100);
    editor.ToggleDrumCell(-1, 3, 100);
    editor.SetDrumCell(10, 256, 100);
    // None of the three out-of-range calls reaches the engine, and row 256 stays 0 even though the
    // 300-row array could hold it.
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(state.drums.DrumGrid[256][3], 0);
    editor.SetDrumCell(255, 255, 100);  // the farthest cell a file can name
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].params.Row, 255);
}

TEST_F(DrumEditTest, ClearDrumsEmptiesPansUpTo69AndSendsOneClear) {
    auto& d = state.drums;
    for (int drum : {0, 60, 69, 70, 299}) d.DrumGrid[0][drum] = 90;
    d.DrumGrid[255][5] = 1;
    d.DrumGrid[299][1] = 1;
    d.DrumPan.fill(10);
    d.DrumBars = 6;
    state.shell.Modified = true;

    // ClearDrums zeroes all 300 rows, resets pans only for drums 0 to 69, puts the bar count back
    // to 1, clears Modified, and sends the bar-count record before the clear record.
    editor.ClearDrums();

    for (const auto& row : d.DrumGrid) {
        for (int32_t cell : row) ASSERT_EQ(cell, 0);
    }
    for (int drum = 0; drum < 70; ++drum) EXPECT_EQ(d.DrumPan[drum], 64) << drum;
    for (int drum = 70; drum < 100; ++drum) EXPECT_EQ(d.DrumPan[drum], 10) << drum;
    EXPECT_EQ(d.DrumBars, 1);
    EXPECT_FALSE(state.shell.Modified);
    EXPECT_EQ(engine.summary(), (std::vector<std::string>{"Params 1", "Params 252"}));
    EXPECT_EQ(view.updates, (std::vector<std::string>{"sliders 100", "bars 1", "repaint"}));
    // Every operation leaves the shared params' Command at 0, so the next plain send goes out as
    // an ordinary update.
    EXPECT_EQ(state.link.params().Command, 0);
}

TEST_F(DrumEditTest, WaltzKeepsTheCellsOfPositions25To32) {
    for (int step : {25, 32, 57, 0, 249}) state.drums.DrumGrid[step][11] = 100;
    // Three toggles end in waltz; the cells at rest positions keep their values, so a return to
    // four-four plays them again.
    editor.ToggleTimeSignature();
    editor.ToggleTimeSignature();
    editor.ToggleTimeSignature();
    for (int step : {25, 32, 57, 0, 249}) EXPECT_EQ(state.drums.DrumGrid[step][11], 100) << step;
    for (const EngineParams& p : sent()) {
        EXPECT_EQ(p.Command, kTimeSignature);
        EXPECT_EQ(p.Reserved, 0);
    }
}

// The exact record of every operation's Params calls, and what the screens are told.
TEST_F(DrumEditTest, EveryOperationSendsExactlyItsRecord) {
    // Each case lists the Command of every record it expects, in order, with an optional check of
    // that record's other fields.
    struct Expect {
        uint8_t command;
        std::function<void(const EngineParams&)> check;
    };
    // setup runs before the engine and the view are cleared, so whatever setup sends is not
    // counted; only op is measured, and after checks the pattern.
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::function<void()> op;
        std::vector<Expect> calls;
        std::vector<std::string> updates;
        std::function<void()> after;
    };
    auto& d = state.drums;
    const std::vector<Case> cases = {
        {"tempo",
         [] {},
         [&] { editor.SetTempo(140); },
         {{0,
           [](const EngineParams& p) {
               // The tempo goes out as given when it is in range; 0 is raised to 20 in both the
               // record and DrumTempo.
               EXPECT_EQ(p.Tempo, 140u);
               EXPECT_EQ(p.Reserved, 0);
           }}},
         {"tempo 140"},
         [&] { EXPECT_EQ(d.DrumTempo, 140); }},
        {"tempo out of range",
         [] {},
         [&] { editor.SetTempo(0); },
         {{0, [](const EngineParams& p) { EXPECT_EQ(p.Tempo, 20u); }}},
         {"tempo 20"},
         [&] { EXPECT_EQ(d.DrumTempo, 20); }},
        {"pan",
         [] {},
         [&] { editor.SetDrumPan(11, 30); },
         {{kDrumPan,
           [](const EngineParams& p) {
               EXPECT_EQ(p.Setting, 30);
               EXPECT_EQ(p.Column, 11);
           }}},
         {},
         [&] { EXPECT_EQ(d.DrumPan[11], 30); }},
        {"quantise off",
         [] {},
         [&] { editor.ToggleQuantise(); },
         {{kQuantiseOff, nullptr}},
         {"quantise QUANTISE OFF "},
         [&] { EXPECT_EQ(d.QuantiseState, -1); }},
        {"quantise on",
         [&] { d.QuantiseState = -1; },
         [&] { editor.ToggleQuantise(); },
         {{kQuantiseOn, nullptr}},
         {"quantise QUANTISE ON "},
         [&] { EXPECT_EQ(d.QuantiseState, 1); }},
        {"drum channel 16",
         [] {},
         [&] { editor.ToggleDrumChannel(); },
         {{0,
           [](const EngineParams& p) {
               // The channel is sent zero-based: channel 16 goes out as 15, and channel 10 as 9.
               EXPECT_EQ(p.DrumChannel, 15);
               EXPECT_EQ(p.Reserved, 0);
           }}},
         {"drumchan 16"},
         [&] { EXPECT_EQ(d.DrumChannelToggle, -1); }},
        {"drum channel 10",
         [&] {
             // The setup first moves to channel 16 and then forgets that record and those updates,
             // so only the return to channel 10 is checked.
             editor.ToggleDrumChannel();
             engine.clear();
             view.updates.clear();
         },
         [&] { editor.ToggleDrumChannel(); },
         {{0, [](const EngineParams& p) { EXPECT_EQ(p.DrumChannel, 9); }}},
         {"drumchan 10"},
         [&] { EXPECT_EQ(d.DrumChannelToggle, 1); }},
        {"bars",
         [&] { d.DrumBars = 3; },
         [&] { editor.ApplyBars(); },
         {{3, nullptr}},
         {"sliders 300", "bars 3"},
         [&] { EXPECT_EQ(d.DrumBars, 3); }},
        {"bar slider",
         [] {},
         [&] { editor.BarSlidersMoved(450); },
         {{4, nullptr}},
         {"sliders 450", "bars 4"},
         [&] { EXPECT_EQ(d.DrumBars, 4); }},
        // A file byte 252 read as a bar count must not go out as command 252 (clear).
        {"bar count from a file",
         [&] { d.DrumBars = static_cast<int8_t>(252); },
         [&] { editor.ApplyBars(); },
         {{1, nullptr}},
         {"sliders 100", "bars 1"},
         [&] { EXPECT_EQ(d.DrumBars, 1); }},
        {"bar count above 8",
         [&] { d.DrumBars = 20; },
         [&] { editor.ApplyBars(); },
         {{8, nullptr}},
         {"sliders 800", "bars 8"},
         [&] { EXPECT_EQ(d.DrumBars, 8); }},
        {"to waltz",
         [] {},
         [&] { editor.ToggleTimeSignature(); },
         {{kTimeSignature, [](const EngineParams& p) { EXPECT_EQ(p.Setting, 0); }}},
         {"timesig 4 TIME", "beatfour blue", "repaint", "combo refresh"},
         [&] {
             // Waltz is TimeSig 1 with WaltzFlag 1 and is sent as Setting 0; four-four is TimeSig
             // -1 and is sent as Setting 1.
             EXPECT_EQ(d.TimeSig, 1);
             EXPECT_EQ(d.WaltzFlag, 1);
         }},
        {"back to four-four",
         [&] {
             d.TimeSig = 1;
             d.WaltzFlag = 1;
         },
         [&] { editor.ToggleTimeSignature(); },
         {{kTimeSignature, [](const EngineParams& p) { EXPECT_EQ(p.Setting, 1); }}},
         {"timesig WALTZ", "beatfour green", "repaint", "combo refresh"},
         [&] {
             EXPECT_EQ(d.TimeSig, -1);
             EXPECT_EQ(d.WaltzFlag, 0);
         }},
        // A time signature byte of 0 from a file: waltz everywhere, not waltz on one side only.
        {"time signature 0 from a file",
         [&] { d.TimeSig = 0; },
         [&] { editor.ApplyTimeSignature(); },
         {{kTimeSignature, [](const EngineParams& p) { EXPECT_EQ(p.Setting, 0); }}},
         {"timesig 4 TIME", "beatfour blue", "repaint", "combo refresh"},
         [&] {
             // A TimeSig of 0 is normalised to 1, so the pattern and the record agree on waltz.
             EXPECT_EQ(d.TimeSig, 1);
             EXPECT_TRUE(d.waltz());
         }},
        {"set one cell",
         [] {},
         [&] { editor.SetDrumCell(0, 60, 200); },
         {{0,
           [](const EngineParams& p) {
               EXPECT_EQ(p.Row, 0);
               EXPECT_EQ(p.Column, 60);
               // Value is an int8_t, so 200 goes out wrapped to -56 while the grid keeps 200.
               EXPECT_EQ(p.Value, static_cast<int8_t>(200));
               EXPECT_EQ(p.Reserved, 0);
           }}},
         {},
         [&] { EXPECT_EQ(d.DrumGrid[0][60], 200); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the pattern and the shared params are reset for each case, so no case sees state
        // left by the one before.
        state.drums = DrumPattern{};
        state.link.params() = EngineParams{};
        c.setup();
        engine.clear();
        view.updates.clear();
        c.op();
        const auto calls = sent();
        // ASSERT ends the case before the loop below could index past the shorter of the two
        // lists.
        ASSERT_EQ(calls.size(), c.calls.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].Command, c.calls[i].command);
            if (c.calls[i].check) c.calls[i].check(calls[i]);
        }
        EXPECT_EQ(view.updates, c.updates);
        // No operation may leave a command in the shared params for a later send to repeat.
        EXPECT_EQ(state.link.params().Command, 0);
        c.after();
    }
}

}  // namespace
}  // namespace tunemate
