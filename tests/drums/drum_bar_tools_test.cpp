#include "drums/drum_bar_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/step_numbering.h"
#include "recording_drum_view.h"
#include "support/recording_dialogs.h"
#include "support/recording_engine.h"

namespace tunemate {
namespace {

using testing::EngineCall;
using testing::RecordingDrumView;
using testing::RecordingDialogs;
using testing::RecordingEngine;

class DrumBarToolsTest : public ::testing::Test {
  protected:
    // Puts the sliders on `bar` as the user would, then forgets what that sent and showed.
    void pointAt(int bar) {
        editor.BarSlidersMoved(bar * 100);
        engine.clear();
        view.updates.clear();
    }
    // The cell writes sent since the last clear, as (step, drum, value).
    struct Write {
        int step, drum, value;
        bool operator==(const Write&) const = default;
    };
    std::vector<Write> writes() const {
        std::vector<Write> out;
        for (const EngineCall& c : engine.calls) {
            if (c.kind == EngineCall::kParams && c.params.Command == kUpdate) {
                out.push_back({c.params.Row, c.params.Column, c.params.Value});
            }
        }
        return out;
    }
    // The writes a whole bar of `drum` makes, position 1 first, from `values`.
    static std::vector<Write> barWrites(int bar, int drum, const BarValues& values) {
        std::vector<Write> out;
        for (int p = 1; p <= kStepsPerBar; ++p)
            out.push_back({StepOf(bar, p), drum, values[p - 1]});
        return out;
    }
    // A bar of varied velocities, with a gap so that empty cells travel too.
    static BarValues somePattern(int seed) {
        BarValues v{};
        for (int p = 0; p < kStepsPerBar; ++p)
            v[p] = (p % 3 == 1) ? 0 : 1 + (seed * 7 + p * 5) % 127;
        return v;
    }
    void fillBar(int bar, int drum, const BarValues& values) {
        for (int p = 1; p <= kStepsPerBar; ++p)
            state.drums.DrumGrid[StepOf(bar, p)][drum] = values[p - 1];
    }
    BarValues readBar(int bar, int drum) const {
        BarValues v{};
        for (int p = 1; p <= kStepsPerBar; ++p)
            v[p - 1] = state.drums.DrumGrid[StepOf(bar, p)][drum];
        return v;
    }

    RecordingEngine engine;
    ProgramState state{engine};
    RecordingDrumView view;
    RecordingDialogs dialogs;
    DrumEditor editor{state, view};
    DrumBarTools tools{state, editor, view, dialogs};
};

// Bar 8 is steps 225..255 and then step 0: COPY reads them in that order, PASTE writes them
// back the same way, and the neighbouring bars are left alone.
TEST_F(DrumBarToolsTest, CopyAndPasteOnBarEightUseSteps225To255ThenZero) {
    const int drum = 9;
    const BarValues bar8 = somePattern(8);
    fillBar(8, drum, bar8);
    state.drums.DrumGrid[224][drum] = 55;  // bar 7, position 32
    state.drums.DrumGrid[1][drum] = 66;    // bar 1, position 1
    state.drums.EditDrum = drum;
    pointAt(8);

    tools.Copy();
    EXPECT_EQ(dialogs.log, std::vector<std::string>{"beep default"});
    EXPECT_TRUE(state.drumBarTools.CopyFull);
    EXPECT_EQ(state.drumBarTools.CopyDrum, drum);
    EXPECT_EQ(state.barBuffers.CopyBuffer, bar8);
    EXPECT_EQ(state.barBuffers.CopyBuffer[31], bar8[31]);  // from step 0
    EXPECT_TRUE(engine.calls.empty());                     // COPY sends nothing

    fillBar(8, drum, BarValues{});
    tools.Paste();
    const std::vector<Write> sent = writes();
    ASSERT_EQ(sent.size(), 32u);
    EXPECT_EQ(sent, barWrites(8, drum, bar8));
    EXPECT_EQ(sent.front().step, 225);
    EXPECT_EQ(sent.back().step, 0);
    EXPECT_EQ(engine.calls.size(), 32u);  // nothing but the cells
    EXPECT_EQ(readBar(8, drum), bar8);
    EXPECT_EQ(state.drums.DrumGrid[224][drum], 55);
    EXPECT_EQ(state.drums.DrumGrid[1][drum], 66);
    EXPECT_EQ(view.updates, std::vector<std::string>{"repaint"});
    EXPECT_FALSE(state.shell.Modified);
}

// PASTE goes to the sound that was copied, into the bar the sliders point at now.
TEST_F(DrumBarToolsTest, PasteAfterATabChangeGoesIntoTheCopiedSound) {
    const BarValues bar2 = somePattern(2);
    fillBar(2, 11, bar2);
    state.drums.EditDrum = 11;
    pointAt(2);
    tools.Copy();

    state.drums.EditDrum = 36;  // another tab
    pointAt(5);
    tools.Paste();

    EXPECT_EQ(writes(), barWrites(5, 11, bar2));
    EXPECT_EQ(readBar(5, 11), bar2);
    EXPECT_EQ(readBar(5, 36), BarValues{});
    EXPECT_EQ(readBar(2, 11), bar2);
}

// CLEAR empties the bar and keeps it; after the sliders moved to another bar and another tab
// was chosen, UNDO puts it back where it was and brings the bar count, the sliders, BarNum
// and beatlink's loop back to that bar.
TEST_F(DrumBarToolsTest, ClearThenSliderMoveThenUndoRestoresTheBarWhereItWas) {
    const BarValues bar3 = somePattern(3);
    fillBar(3, 11, bar3);
    fillBar(6, 11, somePattern(6));
    state.drums.EditDrum = 11;
    pointAt(3);

    tools.Clear();
    EXPECT_EQ(writes(), barWrites(3, 11, BarValues{}));
    EXPECT_EQ(readBar(3, 11), BarValues{});
    EXPECT_EQ(state.barBuffers.ClearUndoBuffer, bar3);
    EXPECT_TRUE(state.drumBarTools.UndoValid);
    EXPECT_EQ(state.drumBarTools.UndoBar, 3);
    EXPECT_EQ(view.updates, std::vector<std::string>{"repaint"});
    EXPECT_TRUE(dialogs.log.empty());

    state.drums.EditDrum = 20;
    pointAt(6);
    tools.Undo();

    EXPECT_EQ(state.drums.DrumBars, 3);
    EXPECT_EQ(view.updates, (std::vector<std::string>{"sliders 300", "bars 3", "repaint"}));
    ASSERT_EQ(engine.calls.size(), 33u);
    EXPECT_EQ(engine.calls[0].params.Command, 3);  // beatlink loops three bars again
    EXPECT_EQ(engine.calls[0].params.Reserved, 0);
    EXPECT_EQ(writes(), barWrites(3, 11, bar3));
    EXPECT_EQ(readBar(3, 11), bar3);
    EXPECT_EQ(readBar(6, 11), somePattern(6));
    EXPECT_EQ(readBar(3, 20), BarValues{});
    EXPECT_EQ(state.link.params().Command, 0);
    EXPECT_FALSE(state.shell.Modified);
}

// The undo buffer is shared with the combo screen: what a combo CLEAR left there is what a
// drum UNDO writes back, into the last drum-cleared bar.
TEST_F(DrumBarToolsTest, UndoWritesWhatTheSharedBufferHoldsNow) {
    state.drums.EditDrum = 4;
    pointAt(8);
    tools.Clear();
    const BarValues combo = somePattern(1);
    state.barBuffers.ClearUndoBuffer = combo;  // as a combo CLEAR leaves it
    engine.clear();
    tools.Undo();
    EXPECT_EQ(writes(), barWrites(8, 4, combo));
    EXPECT_EQ(readBar(8, 4), combo);
}

TEST_F(DrumBarToolsTest, UndoBeforeAnyClearDoesNothing) {
    state.barBuffers.ClearUndoBuffer = somePattern(4);  // a combo CLEAR does not arm it
    state.drums.EditDrum = 9;
    pointAt(4);
    tools.Undo();
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_TRUE(view.updates.empty());
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_EQ(state.drums.DrumBars, 4);
    EXPECT_EQ(readBar(4, 9), BarValues{});
    EXPECT_EQ(readBar(1, 0), BarValues{});
}

TEST_F(DrumBarToolsTest, PasteWithNothingCopiedShowsTheErrorAndChangesNothing) {
    state.barBuffers.CopyBuffer = somePattern(5);  // a combo COPY does not arm it
    state.drums.EditDrum = 9;
    pointAt(2);
    tools.Paste();
    EXPECT_EQ(dialogs.log, (std::vector<std::string>{
                                 "beep error", "box [Copy Buffer is Empty] [ERROR] !"}));
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_TRUE(view.updates.empty());
    EXPECT_EQ(readBar(2, 9), BarValues{});
    EXPECT_EQ(readBar(2, 0), BarValues{});
}

}  // namespace
}  // namespace tunemate
