// Steps prepared ahead: the StepPrepare before each step, and the messages held for a step,
// which leave right after that step's drum notes and never out of the order they were made.
#include <algorithm>

#include "beatlink_fixture.h"

namespace beatlink_test {
namespace {

constexpr int kKick = 36;
constexpr int kDrumChannel = 9;
// Slow enough that the test thread is never a whole step behind the clock.
constexpr uint32_t kSlowTempo = 60;  // a step is 125 ms

bool IsKick(const BeatlinkMessage& m) {
    return m.status == (0x90 | kDrumChannel) && m.data1 == kKick && m.data2 > 0;
}

bool IsNoteOn(const BeatlinkMessage& m, int channel, int key) {
    return m.status == (0x90 | channel) && m.data1 == key && m.data2 > 0;
}

// Where in `messages` the first message matching `match` is; messages.size() if none.
template <typename Match>
size_t IndexOf(const std::vector<BeatlinkMessage>& messages, Match match) {
    return static_cast<size_t>(std::find_if(messages.begin(), messages.end(), match) -
                               messages.begin());
}

class StepPrepareTest : public BeatlinkTest {
  protected:
    void SetUp() override {
        BeatlinkTest::SetUp();
        for (int step = 0; step < 256; ++step) writeCell(step, kKick - 27, 100);
        BeatlinkPrepareSteps(1);
    }
    void TearDown() override {
        BeatlinkPrepareSteps(0);
        BeatlinkTest::TearDown();
    }
    // Starts the drums and waits for the first StepPrepare; returns its tag.
    uint64_t startAndWaitForPrepare() {
        takeCaptured();
        ticks_.clear();
        command(BEATLINK_START);
        EXPECT_TRUE(ticks_.waitForPrepare(1));
        return ticks_.prepares().front().tag;
    }
    // Lets the step with `tag` sound, and one more, then stops; returns all that went out.
    std::vector<BeatlinkMessage> playThrough(uint64_t tag) {
        EXPECT_TRUE(ticks_.waitForPrepare(tag + 1));
        command(BEATLINK_STOP);
        return takeCaptured();
    }
    // Middle C on channel 4, held for the step with `tag`.
    static void holdMiddleC(uint64_t tag) {
        tunemate::BeatlinkEngine engine;
        engine.HoldForStep(tag);
        ShortMidiMsg(0x13, 60, 90);
        engine.EndHold();
    }
    // The kick of the step with `tag`, by counting kicks from the run's first step.
    size_t kickOfStep(const std::vector<BeatlinkMessage>& out, uint64_t tag) {
        const uint64_t first = ticks_.ticks().front().tag;
        size_t seen = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            if (IsKick(out[i]) && first + seen++ == tag) return i;
        }
        return out.size();
    }
};

TEST_F(StepPrepareTest, EachStepButTheFirstIsPreparedBeforeItsTickWithItsNumberAndTag) {
    setTempo(1200);  // 6.25 ms a step: a lead of about 1.5 ms
    command(2);
    play(70);
    const std::vector<TickRecorder::Tick> ticks = ticks_.ticks();
    const std::vector<TickRecorder::Tick> prepares = ticks_.prepares();
    ASSERT_GE(ticks.size(), 70u);
    EXPECT_EQ(ticks_.strays(), 0);
    // The first step sounds the moment the drums start: nothing comes before it.
    EXPECT_GT(prepares.front().tag, ticks.front().tag);
    for (size_t i = 1; i < 70; ++i) {
        const auto prepared =
            std::find_if(prepares.begin(), prepares.end(),
                         [&](const TickRecorder::Tick& p) { return p.tag == ticks[i].tag; });
        ASSERT_NE(prepared, prepares.end()) << "step " << i << " was not prepared";
        EXPECT_EQ(prepared->step, ticks[i].step);  // across the loop's end, too
        EXPECT_LT(prepared->ns, ticks[i].ns);
    }
}

TEST_F(StepPrepareTest, HeldMessagesLeaveRightAfterTheirStepsDrumsInTheirOrder) {
    setTempo(kSlowTempo);
    const uint64_t now = startAndWaitForPrepare();
    // Held for the step after the one being prepared: it must wait for that step.
    const uint64_t later = now + 1;
    tunemate::BeatlinkEngine engine;
    engine.HoldForStep(later);
    ShortMidiMsg(0x13, 60, 90);  // note-on, channel 3
    ShortMidiMsg(0x13, 64, 90);
    ShortMidiMsg(0x03, 55, 0);  // a note-off among them keeps its place
    engine.EndHold();
    const std::vector<BeatlinkMessage> out = playThrough(later);

    const size_t kick = kickOfStep(out, later);
    ASSERT_LT(kick, out.size()) << "the step never sounded";
    ASSERT_GE(out.size(), kick + 4);
    EXPECT_TRUE(IsNoteOn(out[kick + 1], 3, 60));
    EXPECT_TRUE(IsNoteOn(out[kick + 2], 3, 64));
    EXPECT_EQ(out[kick + 3].status, 0x83);
    // Nothing of them went out before their step.
    EXPECT_EQ(IndexOf(out, [](const BeatlinkMessage& m) { return IsNoteOn(m, 3, 60); }),
              kick + 1);
}

TEST_F(StepPrepareTest, AMessageSentMeanwhileGoesAfterTheHeldOnes) {
    setTempo(kSlowTempo);
    const uint64_t later = startAndWaitForPrepare() + 1;
    holdMiddleC(later);
    ShortMidiMsg(0x14, 72, 80);  // a live key before the step: the held note goes first
    const std::vector<BeatlinkMessage> out = playThrough(later);

    const size_t held = IndexOf(out, [](const BeatlinkMessage& m) { return IsNoteOn(m, 3, 60); });
    const size_t live = IndexOf(out, [](const BeatlinkMessage& m) { return IsNoteOn(m, 4, 72); });
    ASSERT_LT(live, out.size());
    EXPECT_EQ(held + 1, live);
    EXPECT_LT(live, kickOfStep(out, later));
}

TEST_F(StepPrepareTest, AHoldHandedOverAfterItsStepSoundedGoesAtOnce) {
    setTempo(kSlowTempo);
    const uint64_t now = startAndWaitForPrepare();
    ASSERT_TRUE(ticks_.waitFor(2));  // the prepared step has sounded
    holdMiddleC(now);
    const std::vector<BeatlinkMessage> soon = takeCaptured();
    EXPECT_LT(IndexOf(soon, [](const BeatlinkMessage& m) { return IsNoteOn(m, 3, 60); }),
              soon.size());
    command(BEATLINK_STOP);
}

TEST_F(StepPrepareTest, AStopDropsWhatIsHeldAndLeavesNothingSounding) {
    setTempo(kSlowTempo);
    holdMiddleC(startAndWaitForPrepare() + 1);
    command(BEATLINK_STOP);
    const std::vector<BeatlinkMessage> out = takeCaptured();
    EXPECT_EQ(IndexOf(out, [](const BeatlinkMessage& m) { return IsNoteOn(m, 3, 60); }),
              out.size());
    tunemate::testing::SoundingNotes sounding;
    for (const BeatlinkMessage& m : out) sounding.take(m);
    EXPECT_EQ(sounding.count(), 0u);
}

TEST_F(StepPrepareTest, AResetWhileHoldingSendsTheHeldMessagesFirst) {
    setTempo(kSlowTempo);
    const uint64_t later = startAndWaitForPrepare() + 1;
    tunemate::BeatlinkEngine engine;
    engine.HoldForStep(later);
    ShortMidiMsg(0x13, 60, 90);
    ShortMidiMsg(0x7F, 0, 0);  // all notes off on every channel, in the middle of the hold
    ShortMidiMsg(0x13, 62, 90);  // after it, no longer held
    engine.EndHold();
    const std::vector<BeatlinkMessage> out = takeCaptured();
    const size_t first = IndexOf(out, [](const BeatlinkMessage& m) { return IsNoteOn(m, 3, 60); });
    const size_t reset = IndexOf(out, [](const BeatlinkMessage& m) {
        return (m.status & 0xF0) == 0xB0 && m.data1 == 123;
    });
    const size_t second = IndexOf(out, [](const BeatlinkMessage& m) { return IsNoteOn(m, 3, 62); });
    ASSERT_LT(second, out.size());
    EXPECT_LT(first, reset);
    EXPECT_LT(reset, second);
    command(BEATLINK_STOP);
}

TEST_F(StepPrepareTest, NoPrepareIsPostedWhenItIsOff) {
    BeatlinkPrepareSteps(0);
    play(20);
    EXPECT_TRUE(ticks_.prepares().empty());
    EXPECT_EQ(ticks_.strays(), 0);
}

}  // namespace
}  // namespace beatlink_test
