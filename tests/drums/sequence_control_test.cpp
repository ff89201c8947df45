/*
 * Drives SequenceControl through StopSequence, StartSequence and DrumStep against a
 * RecordingEngine, which keeps every engine call and can summarise them as strings, and a
 * RecordingLights, which keeps paints and bar numbers. The fixture hands the control a panic
 * action and a combo stop action that each record engine.calls.size() when they run, so a test can
 * pin where in the call stream they fired. Global operator new is replaced to count allocations,
 * letting one test show that stepping allocates nothing. Tests that loop over cases clear the
 * recorders first, since fixture state carries over between cases.
 */
#include "drums/sequence_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "support/recording_engine.h"
#include "support/recording_lights.h"

// Counts heap allocations so that a step can be shown to make none.
namespace {
// Relaxed ordering is enough: only the running total is read, never used to order other memory.
std::atomic<long> gAllocations{0};
}  // namespace

// Replaces the global allocator for the whole test binary, so each call of operator new(size_t) is
// counted; a zero-byte request asks malloc for one byte so a distinct pointer still comes back,
// and a failed malloc throws bad_alloc.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both deletes must release it with
// free; the sized form ignores the size.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace tunemate {
namespace {

using testing::RecordingEngine;

using testing::RecordingLights;

// Members are built in declaration order, so engine, state, view and stepWindow exist before
// control, which is given state, view and the address of stepWindow.
class SequenceControlTest : public ::testing::Test {
  protected:
    SequenceControlTest() {
        // The combo stop action makes no engine call, so each entry is just the number of engine
        // calls made before it ran.
        control.setComboStopAction([this] { comboStops.push_back(engine.calls.size()); });
    }

    RecordingEngine engine;
    ProgramState state{engine};
    RecordingLights view;
    std::vector<size_t> panicRuns;  // engine call count when the panic action ran
    std::vector<size_t> comboStops;
    // Only its address matters: StartSequence must pass this same pointer in the engine's Post
    // call.
    int stepWindow = 0;
    SequenceControl control{state, view,
                            [this] {
                                // The count is taken before the action's own MidiPanic, so it
                                // equals the index that MidiPanic gets in engine.calls.
                                panicRuns.push_back(engine.calls.size());
                                engine.MidiPanic();  // the main screen's panic calls it once
                            },
                            &stepWindow};
};

// SilenceAll's calls as the recording engine summarises them, starting at its stop command.
std::vector<std::string> silenceAll(int channel) {
    // One run yields 66 entries: the stop command, the panic action's panic, three more panics,
    // then a short message ending in 0 for each key 36 through 96 on the channel, which is 61
    // messages.
    std::vector<std::string> out{"Params 246", "Panic" /* of the panic action */, "Panic", "Panic",
                                 "Panic"};
    for (int key = 36; key <= 96; ++key) {
        out.push_back("Short " + std::to_string(channel) + " " + std::to_string(key) + " 0");
    }
    return out;
}

TEST_F(SequenceControlTest, OnePressOfStopIsTheWholeSilence) {
    // Channel 5 is where SilenceAll sends its short messages, as the list built from silenceAll(5)
    // shows.
    state.input.ThroughChannel = 5;
    state.sequence = {true, false, true, 1};
    control.StopSequence();

    // A panic, a stop command and a panic come first, then SilenceAll runs three times; each run's
    // panic action sits 66 calls after the last, landing at 3 + 1 = 4, 70 and 136.
    std::vector<std::string> expected{"Panic", "Params 246", "Panic"};
    for (int i = 0; i < 3; ++i) {
        const auto s = silenceAll(5);
        expected.insert(expected.end(), s.begin(), s.end());
    }
    EXPECT_EQ(engine.summary(), expected);

    // Counting by kind cross-checks the summary: 4 stop commands (one up front, one per run), 2 +
    // 3 × 4 = 14 panics and 3 × 61 = 183 short messages.
    int stops = 0, panics = 0, noteOffs = 0;
    for (const auto& c : engine.calls) {
        stops += c.kind == testing::EngineCall::kParams && c.params.Command == kStop;
        panics += c.kind == testing::EngineCall::kMidiPanic;
        noteOffs += c.kind == testing::EngineCall::kShortMidiMsg;
    }
    EXPECT_EQ(stops, 4);
    EXPECT_EQ(panics, 11 + 3);  // eleven of its own, one in each of three panic actions
    EXPECT_EQ(panicRuns, (std::vector<size_t>{4, 70, 136}));
    EXPECT_EQ(noteOffs, 183);

    EXPECT_TRUE(state.sequence.SequenceStopped);
    EXPECT_FALSE(state.sequence.SequenceRunning);
    EXPECT_FALSE(state.sequence.EndRequested);
    EXPECT_EQ(state.sequence.PlayMode, 0);
    // The link's stored command ends at 0, not at the stop command just sent.
    EXPECT_EQ(state.link.params().Command, 0);
}

// Only beat four's colour depends on the time signature: negative TimeSig paints it green,
// positive paints it blue, while beats one to three are green either way.
TEST_F(SequenceControlTest, StartRegistersTheStepWindowAndStartsFromTheTop) {
    struct Case {
        int8_t timeSig;
        const char* beatFour;
    };
    for (const Case c : {Case{-1, "BeatFour green"}, Case{1, "BeatFour blue"}}) {
        engine.clear();
        view.clear();
        state.drums.TimeSig = c.timeSig;
        // Both flags are set again in each case so StartSequence meets the same state whichever
        // case ran before.
        state.sequence.SequenceStopped = true;
        state.input.ChordInputSuspended = true;
        control.StartSequence();
        EXPECT_EQ(engine.summary(), (std::vector<std::string>{"Panic", "Post", "Params 253"}));
        EXPECT_EQ(engine.calls[1].window, &stepWindow);
        EXPECT_EQ(view.paints, (std::vector<std::string>{"BeatOne green", "BeatTwo green",
                                                         "BeatThree green", c.beatFour}));
        EXPECT_FALSE(state.sequence.SequenceStopped);
        EXPECT_TRUE(state.sequence.SequenceRunning);
        EXPECT_FALSE(state.input.ChordInputSuspended);
        EXPECT_EQ(state.link.params().Command, 0);
    }
}

// With the fixture's fresh state, step 0 lights beat one as step 1 does, shows bar 1 and makes no
// engine call. Order is checked: the two fixed grid cells, then the beat lights, then all sixteen
// bar lights green in bar order, and only then bar 1's pair yellow, so the highlight is not
// painted over.
TEST_F(SequenceControlTest, StepZeroIsTheLastPositionOfBarEight) {
    control.DrumStep(0);
    std::vector<std::string> expected{"DrumBeat32 green", "DrumBeat24 green", "BeatThree green",
                                      "BeatOne yellow", "BeatFour green"};
    for (int bar = 1; bar <= 8; ++bar) {
        expected.push_back("tempo" + std::to_string(bar) + " green");
        expected.push_back("tempo" + std::to_string(bar) + "a green");
    }
    expected.push_back("tempo1 yellow");
    expected.push_back("tempo1a yellow");
    EXPECT_EQ(view.paints, expected);
    EXPECT_EQ(view.bars, std::vector<int>{1});
    EXPECT_TRUE(engine.calls.empty());
}

// The grid shows one bar, 32 cells in four-four (negative TimeSig) and 24 in waltz. A step lights
// cell step - offset when it lies in 1..cells and greens the cell before, e.g. offset 224, step
// 255 lights 31 and greens 30. In four-four cell 1's predecessor wraps to 32; waltz cell 1 greens
// nothing. Steps outside the bar shown, such as 33 at offset 0 or 64 at offset 64, add no playhead
// paint.
TEST_F(SequenceControlTest, GridPlayheadFollowsTheBarShown) {
    struct Case {
        int8_t timeSig;
        int32_t offset, step;
        std::vector<std::string> playhead;  // DrumBeat paints beyond the two fixed greens
    };
    const std::vector<Case> cases = {
        {-1, 0, 1, {"DrumBeat1 yellow", "DrumBeat32 green"}},
        {-1, 0, 17, {"DrumBeat17 yellow", "DrumBeat16 green"}},
        {-1, 0, 32, {"DrumBeat32 yellow", "DrumBeat31 green"}},
        {-1, 0, 33, {}},
        {-1, 64, 1, {}},
        {-1, 64, 64, {}},
        {-1, 64, 65, {"DrumBeat1 yellow", "DrumBeat32 green"}},
        {-1, 64, 96, {"DrumBeat32 yellow", "DrumBeat31 green"}},
        {-1, 64, 97, {}},
        {-1, 224, 255, {"DrumBeat31 yellow", "DrumBeat30 green"}},
        {1, 0, 1, {"DrumBeat1 yellow"}},
        {1, 0, 24, {"DrumBeat24 yellow", "DrumBeat23 green"}},
        {1, 0, 25, {}},
        {1, 0, 32, {}},
        {1, 32, 56, {"DrumBeat24 yellow", "DrumBeat23 green"}},
        {1, 32, 57, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "TimeSig " << int{c.timeSig} << " offset " << c.offset
                                          << " step " << c.step);
        view.clear();
        state.drums.TimeSig = c.timeSig;
        state.drumGrid.GridBarOffset = c.offset;
        control.DrumStep(c.step);
        std::vector<std::string> grid;
        for (const auto& p : view.paints) {
            // rfind at position 0 is a starts-with test, keeping only grid paints in painted
            // order.
            if (p.rfind("DrumBeat", 0) == 0) grid.push_back(p);
        }
        std::vector<std::string> expected;
        // The fixed greens precede any playhead paint: cell 32 only in four-four, cell 24 in both.
        if (c.timeSig < 0) expected.push_back("DrumBeat32 green");
        expected.push_back("DrumBeat24 green");
        expected.insert(expected.end(), c.playhead.begin(), c.playhead.end());
        EXPECT_EQ(grid, expected);
    }
}

// The cases fit bar = step / 32 + 1 and one beat per eight steps within the bar: step 8 is beat
// two, and 300 is 12 into bar 10, so beat two again. Each step greens the previous beat light and
// yellows the current one; for beat one the greened light is beat three, and beat four is
// repainted after it, blue in waltz. Waltz step 24 paints no beat. All sixteen bar lights are
// greened every step, but only bars 1 to 8 have a row to turn yellow.
TEST_F(SequenceControlTest, BeatAndBarLightsAndBarNumber) {
    struct Case {
        int8_t timeSig;
        int32_t step;
        int bar;
        std::vector<std::string> beats;
        const char* barRow;  // nullptr: no row lit
    };
    const std::vector<Case> cases = {
        {-1, 1, 1, {"BeatThree green", "BeatOne yellow", "BeatFour green"}, "tempo1"},
        {-1, 8, 1, {"BeatOne green", "BeatTwo yellow"}, "tempo1"},
        {-1, 16, 1, {"BeatTwo green", "BeatThree yellow"}, "tempo1"},
        {-1, 24, 1, {"BeatThree green", "BeatFour yellow"}, "tempo1"},
        {1, 24, 1, {}, "tempo1"},
        {1, 32, 2, {"BeatThree green", "BeatOne yellow", "BeatFour blue"}, "tempo2"},
        {-1, 31, 1, {"BeatThree green", "BeatFour yellow"}, "tempo1"},
        {-1, 32, 2, {"BeatThree green", "BeatOne yellow", "BeatFour green"}, "tempo2"},
        {-1, 255, 8, {"BeatThree green", "BeatFour yellow"}, "tempo8"},
        {-1, 256, 9, {"BeatThree green", "BeatOne yellow", "BeatFour green"}, nullptr},
        {-1, 300, 10, {"BeatOne green", "BeatTwo yellow"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "TimeSig " << int{c.timeSig} << " step " << c.step);
        view.clear();
        state.drums.TimeSig = c.timeSig;
        control.DrumStep(c.step);
        EXPECT_EQ(view.bars, std::vector<int>{c.bar});
        std::vector<std::string> beats, yellowRows;
        int greenBarLights = 0;
        for (const auto& p : view.paints) {
            if (p.rfind("Beat", 0) == 0) beats.push_back(p);
            if (p.rfind("tempo", 0) == 0) {
                if (p.ends_with(" green")) ++greenBarLights;
                if (p.ends_with(" yellow")) yellowRows.push_back(p);
            }
        }
        EXPECT_EQ(beats, c.beats);
        EXPECT_EQ(greenBarLights, 16);
        if (c.barRow) {
            const std::string row = c.barRow;
            EXPECT_EQ(yellowRows, (std::vector<std::string>{row + " yellow", row + "a yellow"}));
        } else {
            EXPECT_TRUE(yellowRows.empty());
        }
    }
}

// The ending asked for in PLAY mode stops at the first bar end reached.
TEST_F(SequenceControlTest, RequestedEndStopsAtTheFirstBarEnd) {
    struct Case {
        const char* name;
        int8_t timeSig;
        int32_t playMode;
        int32_t from;
        int32_t stopsAt;  // -1: never within the walk
    };
    // Four-four from 40 stops at 64 and from 230 at 256; waltz from 33 stops at 56, 24 steps into
    // its bar; PlayMode 0 never stops and keeps the request pending.
    const std::vector<Case> cases = {
        {"four-four, mid pattern", -1, 1, 40, 64},
        {"four-four, last bar", -1, 1, 230, 256},  // walks on to step 0 below
        {"waltz", 1, 1, 33, 56},
        {"test mode", -1, 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.drums.TimeSig = c.timeSig;
        state.drums.WaltzFlag = c.timeSig > 0 ? 1 : 0;
        state.sequence = {false, false, true, c.playMode};
        int32_t stoppedAt = -1;
        // Walks up to 96 steps, wrapping at 256, and stops at the first step that calls the
        // engine; clearing before each step leaves only that step's records.
        for (int32_t i = c.from; i < c.from + 96 && stoppedAt < 0; ++i) {
            const int32_t step = i % 256;
            engine.clear();
            view.clear();
            comboStops.clear();
            control.DrumStep(step);
            if (!engine.calls.empty()) stoppedAt = i;
        }
        EXPECT_EQ(stoppedAt, c.stopsAt);
        if (c.stopsAt < 0) {
            EXPECT_TRUE(state.sequence.EndRequested);
            continue;
        }
        // Stop command, the combo screen's stop, StopSequence, SilenceAll: no lights after.
        const auto calls = engine.summary();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0], "Params 246");
        // The combo stop action runs once, after exactly one engine call, so it falls between the
        // stop command and everything else.
        EXPECT_EQ(comboStops, std::vector<size_t>{1});
        EXPECT_EQ(calls[1], "Panic");
        // 268 calls: the stop command, StopSequence's panic, stop and panic plus three SilenceAll
        // runs, then one further SilenceAll.
        EXPECT_EQ(calls.size(), 1 + (3 + 3 * 66) + 66);  // SilenceAll: 66 calls here
        for (const auto& p : view.paints) EXPECT_EQ(p.rfind("DrumBeat", 0), 0u) << p;
        EXPECT_FALSE(state.sequence.EndRequested);
        EXPECT_EQ(state.sequence.PlayMode, 0);
        EXPECT_TRUE(state.sequence.SequenceStopped);
    }
}

// With an ending requested in PLAY mode, step 0 in the fixture's starting time signature counts as
// a bar end and runs the combo stop action once.
TEST_F(SequenceControlTest, StepZeroEndsABarInFourFour) {
    state.sequence = {false, false, true, 1};
    control.DrumStep(0);
    EXPECT_EQ(comboStops.size(), 1u);
}

// Only the screens' two caption texts may allocate; the step itself builds no string.
TEST_F(SequenceControlTest, AStepAllocatesNothing) {
    {
        // Shows the replaced operator new is in use; otherwise a zero count below would prove
        // nothing.
        const long start = gAllocations.load();
        std::string counted(100, 'x');  // the counter sees allocations at all
        ASSERT_GT(gAllocations.load(), start);
    }
    view.record = false;
    state.drumGrid.GridBarOffset = 32;
    const long before = gAllocations.load();
    // 512 steps cover the full range twice with GridBarOffset 32, so the grid playhead is drawn
    // for part of it, then all 256 steps run again in waltz.
    for (int32_t step = 0; step < 512; ++step) control.DrumStep(step % 256);
    state.drums.TimeSig = 1;
    for (int32_t step = 0; step < 256; ++step) control.DrumStep(step);
    EXPECT_EQ(gAllocations.load() - before, 0);
}

}  // namespace
}  // namespace tunemate
