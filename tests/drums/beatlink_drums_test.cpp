// End to end: edits through the drum pattern operations, with tempo changes, live keys and
// combo volume moves in between, then one loop of the real libbeatlink on its capture
// backend. What sounds must be exactly the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "beatlink/beatlink.h"
#include "drums/drum_edit.h"
#include "drums/sequence_control.h"
#include "core/step_numbering.h"
#include "support/beatlink_capture.h"
#include "support/null_views.h"
#include "support/recording_lights.h"

namespace tunemate {
namespace {

using testing::PostedTicks;
using testing::TakeAllCaptured;

void recordTick(void*, uint32_t message, uintptr_t wparam, intptr_t) {
    PostedTicks().record(message, wparam);
}

using Hit = std::tuple<int, int, int>;  // step, key, velocity

class BeatlinkDrumsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BeatlinkCapture(1);
        BeatlinkSetPoster(&recordTick);
        TakeAllCaptured();
    }
    void TearDown() override { BeatlinkSetPoster(nullptr); }

    // A live key: its velocity goes into Value and travels with a plain update.
    void liveKey(int velocity) {
        state.link.params().Value = static_cast<int8_t>(velocity);
        state.link.send();
    }

    // The hits that a loop of the grid must sound: every cell of a played position whose
    // drum has a General MIDI key, at most velocity 127.
    std::multiset<Hit> expectedHits() const {
        std::multiset<Hit> hits;
        for (int step = 0; step < kPatternSteps; ++step) {
            if (state.drums.waltz() && IsWaltzRest(step)) continue;
            for (int drum = 0; kFirstDrumKey + drum < 128; ++drum) {
                const int v = state.drums.DrumGrid[step][drum];
                if (v > 0) hits.insert({step, kFirstDrumKey + drum, std::min(v, 127)});
            }
        }
        return hits;
    }

    // Plays `loopSteps` steps from the start at a fast tempo and returns the note-ons heard
    // on `channel`, each under the step whose StepTick followed it.
    std::multiset<Hit> playOneLoop(size_t loopSteps, int channel, std::vector<int>* steps) {
        state.link.params().Tempo = 3000;  // a plain update, as a file's tempo arrives
        state.link.send();
        TakeAllCaptured();
        PostedTicks().clear();
        control.StartSequence();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (PostedTicks().count() < loopSteps + 1 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        control.StopSequence();
        const size_t ticks = PostedTicks().count();
        EXPECT_GT(ticks, loopSteps) << "the clock did not run a whole loop";

        std::multiset<Hit> heard;
        size_t tick = 0;
        for (const BeatlinkMessage& m : TakeAllCaptured()) {
            if ((m.status & 0xF0) != 0x90 || m.data2 == 0) continue;
            while (tick < ticks && PostedTicks()[tick].ns < m.ns) ++tick;
            if (tick >= loopSteps) break;
            EXPECT_EQ(m.status & 0x0F, channel) << "key " << int{m.data1};
            heard.insert({PostedTicks()[tick].step, m.data1, m.data2});
        }
        for (size_t i = 0; i < std::min(ticks, loopSteps); ++i) steps->push_back(PostedTicks()[i].step);
        return heard;
    }

    // Edits of every kind through the model, with the record's other writers in between.
    void editAPattern() {
        editor.ClearDrums();
        state.drums.QuantiseState = -1;
        editor.ToggleQuantise();  // on: every hit exactly at its step
        state.drums.DrumBars = 8;
        editor.ApplyBars();
        editor.SetTempo(90);
        editor.ToggleDrumCell(1, 9, 100);
        liveKey(77);                        // Row 1, Column 9 are left over: no hit of 77 there
        editor.ToggleDrumCell(0, 60, 127);  // bar 8, position 32
        editor.SetTempo(180);
        editor.ToggleDrumCell(33, 11, 90);
        editor.ToggleDrumCell(33, 11, 50);  // off again
        liveKey(40);                        // must not bring it back
        editor.ToggleDrumCell(40, 15, 80);
        liveKey(0);  // must not clear it
        editor.SetDrumCell(255, 0, 60);
        editor.SetDrumPan(0, 20);
        liveKey(127);
        editor.ToggleDrumCell(25, 20, 64);  // a waltz rest position
        editor.SetDrumCell(128, 42, 200);   // a file's velocity above 127
        editor.SetDrumCell(200, 120, 90);   // a drum without a key: never sounds
        editor.ToggleDrumChannel();         // drums on channel 16
        state.link.params().Value = 50;     // the combo volume bar
        std::mt19937 random(20240611);
        for (int i = 0; i < 300; ++i) {
            const int step = static_cast<int>(random() % 256);
            const int drum = static_cast<int>(random() % kDrumCount);
            editor.ToggleDrumCell(step, drum, static_cast<int>(random() % 128));
            if (i % 7 == 0) liveKey(static_cast<int>(random() % 128));
            if (i % 11 == 0) editor.SetTempo(20 + static_cast<int>(random() % 231));
            if (i % 13 == 0) editor.SetDrumPan(drum, static_cast<int>(random() % 128));
            if (i == 150) {  // start again from nothing, halfway
                editor.ClearDrums();
                state.drums.DrumBars = 8;
                editor.ApplyBars();
            }
        }
    }

    BeatlinkEngine engine;
    ProgramState state{engine};
    testing::NullDrumView drumView;
    testing::RecordingLights sequenceView;
    DrumEditor editor{state, drumView};
    int window = 0;
    SequenceControl control{state, sequenceView, [] {}, &window};
};

TEST_F(BeatlinkDrumsTest, OneLoopSoundsExactlyTheGrid) {
    editAPattern();
    ASSERT_GT(expectedHits().size(), 50u);

    std::vector<int> steps;
    const std::multiset<Hit> heard = playOneLoop(256, 15, &steps);
    EXPECT_EQ(heard, expectedHits());
    ASSERT_EQ(steps.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(steps[i], (i + 1) % 256) << i;

    // In waltz the same grid sounds without positions 25..32.
    editor.ToggleTimeSignature();
    editor.ToggleDrumChannel();  // back to channel 10
    liveKey(99);
    steps.clear();
    const std::multiset<Hit> waltz = playOneLoop(8 * 24, 9, &steps);
    EXPECT_EQ(waltz, expectedHits());
    ASSERT_EQ(steps.size(), 192u);
    for (int step : steps) EXPECT_FALSE(IsWaltzRest(step)) << step;
}

}  // namespace
}  // namespace tunemate
