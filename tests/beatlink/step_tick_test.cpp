// StepTick numbering: the loop over the bar count in four-four and waltz, start, stop,
// restart and a held clock.
#include <thread>

#include "beatlink_fixture.h"

namespace beatlink_test {
namespace {

// The steps of one loop, as the drum screens number them.
std::vector<int> oneLoop(int bars, bool waltz) {
    std::vector<int> steps;
    for (int bar = 1; bar <= bars; ++bar) {
        for (int position = 1; position <= (waltz ? 24 : 32); ++position) {
            // Bars are numbered 32 apart even in waltz, where positions 25 to 32 never occur. Bar
            // 2 begins at 33 either way, and the last step of bar 8 in four-four, 7*32+32 = 256,
            // wraps to 0.
            steps.push_back(((bar - 1) * 32 + position) % 256);
        }
    }
    return steps;
}

// Each case sets the bar count sent to the player and whether the bars are in waltz time.
struct LoopCase {
    int bars;
    bool waltz;
};

class StepNumbering : public BeatlinkTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(StepNumbering, TicksRunThroughTheBarsAndRepeat) {
    const auto [bars, waltz] = GetParam();
    // The bar count goes through command() as a single byte, before the meter is set.
    command(static_cast<uint8_t>(bars));
    setWaltz(waltz);
    const std::vector<int> loop = oneLoop(bars, waltz);
    std::vector<int> expected = loop;
    expected.insert(expected.end(), loop.begin(), loop.end());
    // The expected run is two whole loops plus the first five steps of a third, so both wraps back
    // to the start are checked. With 1 waltz bar that is 24+24+5 = 53 ticks.
    expected.insert(expected.end(), loop.begin(), loop.begin() + 5);

    play(expected.size());

    std::vector<int> heard = ticks_.steps();
    // At least as many ticks as expected must have arrived; any beyond that are cut off before
    // comparing.
    ASSERT_GE(heard.size(), expected.size());
    heard.resize(expected.size());
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(ticks_.strays(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    FourFourAndWaltz, StepNumbering,
    ::testing::Values(LoopCase{1, false}, LoopCase{2, false}, LoopCase{3, false},
                      LoopCase{4, false}, LoopCase{5, false}, LoopCase{6, false},
                      LoopCase{7, false}, LoopCase{8, false}, LoopCase{1, true}, LoopCase{2, true},
                      LoopCase{3, true}, LoopCase{4, true}, LoopCase{5, true}, LoopCase{6, true},
                      LoopCase{7, true}, LoopCase{8, true}),
    [](const auto& info) {
        // The cases are named like 3BarsWaltz or 8BarsFourFour.
        return std::to_string(info.param.bars) + (info.param.waltz ? "BarsWaltz" : "BarsFourFour");
    });

using StepClockTest = BeatlinkTest;

TEST_F(StepClockTest, StopEndsTheTicksAndStartBeginsAgainAtStepOne) {
    command(2);
    // Step 40 is bar 2, position 8, the fortieth tick counting from step 1. A hit therefore sounds
    // on the last tick before the stop.
    writeCell(40, 9, 100);
    play(40);
    const size_t afterStop = ticks_.count();
    // Fifty milliseconds leave room for any tick or message a running clock would still send.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ticks_.count(), afterStop) << "a StepTick came after the stop";
    EXPECT_TRUE(takeCaptured().empty()) << "a message came after the stop";

    // Playing again after the stop must number from step 1, not carry on at 41.
    play(3);
    std::vector<int> heard = ticks_.steps();
    heard.resize(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

// Stop, and the through-channel conflict, which stops as well.
class Stops : public BeatlinkTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(Stops, EndTheTicksAndReleaseTheDrumNoteStillSounding) {
    command(8);
    writeCell(1, 33, 90);  // key 60 on step 1; its note-off would come only with the next hit
    command(BEATLINK_START);
    // After four ticks, step 1 and its hit have been played before the stop or conflict arrives.
    ASSERT_TRUE(ticks_.waitFor(4));
    command(GetParam());
    const size_t afterStop = ticks_.count();
    const std::vector<BeatlinkMessage> all = takeCaptured();
    ASSERT_FALSE(all.empty());
    const BeatlinkMessage& last = all.back();
    // Status 0x89 is a note-off on channel index 9, the General MIDI drum channel, and it must be
    // the last message sent.
    EXPECT_EQ(last.status, 0x89);
    EXPECT_EQ(last.data1, 60);
    EXPECT_EQ(last.data2, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ticks_.count(), afterStop);
}

INSTANTIATE_TEST_SUITE_P(StopAndConflict, Stops,
                         ::testing::Values(BEATLINK_STOP, BEATLINK_THROUGH_CONFLICT));

TEST_F(StepClockTest, ClearRemovesEveryHit) {
    // Steps 0 to 31 each get a hit, with drum numbers step % 61.
    for (int step = 0; step < 32; ++step) writeCell(step, step % 61, 100);
    command(BEATLINK_CLEAR);
    EXPECT_TRUE(play(40).empty());
}

TEST_F(StepClockTest, TempoZeroHoldsTheClockUntilATempoArrives) {
    // With tempo 0 the start command is taken, but no tick may arrive within 50 ms.
    setTempo(0);
    command(BEATLINK_START);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ticks_.count(), 0u);
    setTempo(kFastTempo);
    // Once a real tempo arrives, the held clock begins at steps 1, 2, 3.
    ASSERT_TRUE(ticks_.waitFor(3));
    command(BEATLINK_STOP);
    std::vector<int> heard = ticks_.steps();
    heard.resize(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

TEST_F(StepClockTest, FewerBarsWhilePlayingWrapAtTheNewLoop) {
    command(4);
    command(BEATLINK_START);
    ASSERT_TRUE(ticks_.waitFor(70));  // into bar 3
    // The loop drops from four bars to one while bar 3 is playing.
    command(1);
    const size_t changed = ticks_.count();
    ASSERT_TRUE(ticks_.waitFor(changed + 80));
    command(BEATLINK_STOP);
    std::vector<int> heard = ticks_.steps();
    // From the change on, every step lies in bar 1, and bar 1 comes round in order.
    std::vector<int> after(heard.begin() + changed + 1, heard.end());
    // The tick after the count taken at the change is skipped as well, since it may already have
    // been under way. Every later step must fall inside bar 1.
    for (int step : after) EXPECT_TRUE(step >= 1 && step <= 32) << step;
    size_t start = 0;
    while (start < after.size() && after[start] != 1) ++start;
    // At least one whole bar must follow the first step 1 after the change.
    ASSERT_LT(start + 32, after.size());
    for (int i = 0; i < 32; ++i) EXPECT_EQ(after[start + i], i + 1);
}

}  // namespace
}  // namespace beatlink_test
