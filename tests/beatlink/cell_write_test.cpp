// Every command-0 call writes the drum cell at Row, Column. Whatever the program interleaves
// (cell writes, tempo moves, live keys and the volume bar leaving Value, Row and Column
// behind, channel changes, pans, starts and stops), one loop afterwards sounds exactly the
// cells of the program's own grid, because each plain update carries the cell's stored value.
// A caller that knows only the five calls writes cells with Reserved left at 0.
#include <algorithm>
#include <array>
#include <random>

#include "beatlink_fixture.h"

namespace beatlink_test {
namespace {

constexpr int kDrums = 61;

// The hits one loop of `grid` sounds on `channel`, a tick after each step's hits.
std::vector<Hit> loopOf(const Grid& grid, int channel) {
    std::vector<Hit> hits;
    for (int i = 0; i < 256; ++i) {
        const int step = (i + 1) % 256;
        for (int drum = 0; drum < kDrums; ++drum) {
            const int velocity = std::min(grid[step][drum], 127);
            if (velocity > 0) hits.push_back({step, channel, 27 + drum, velocity});
        }
    }
    return hits;
}

class CellWrites : public BeatlinkTest, public ::testing::WithParamInterface<unsigned> {
  protected:
    int any(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    void randomAction() {
        switch (any(0, 11)) {
            case 0:
            case 1:
            case 2: {  // a click on a cell, or a paste / undo / file cell
                const int step = any(0, 255), drum = any(0, kDrums - 1);
                const int value = any(0, 9) == 0 ? any(128, 254) : any(0, 127);
                writeCell(step, drum, value);
                break;
            }
            case 3:  // tempo slider
                setTempo(static_cast<uint32_t>(any(20, 250)));
                break;
            case 4:  // a live key on a non-drum channel, or the combo volume bar
            case 5:
                params().Value = static_cast<int8_t>(any(1, 127));
                send();
                break;
            case 6:  // the drum channel switch
                params().DrumChannel = any(0, 1) ? 9 : 15;
                send();
                break;
            case 7:  // a drum's pan
                params().Column = static_cast<int8_t>(any(0, kDrums - 1));
                params().Setting = static_cast<int8_t>(any(0, 127));
                command(BEATLINK_DRUM_PAN);
                break;
            case 8:  // a part's pan
                params().Channel = static_cast<int8_t>(any(0, 15));
                params().Setting = static_cast<int8_t>(any(0, 127));
                command(BEATLINK_CHANNEL_PAN);
                break;
            case 9:  // any leftover record, sent as a plain update
                params().Row = static_cast<uint8_t>(any(0, 255));
                params().Column = static_cast<int8_t>(any(-128, 127));
                params().Value = static_cast<int8_t>(any(-128, 127));
                params().Setting = static_cast<int8_t>(any(-128, 127));
                send();
                break;
            case 10:  // start or stop while editing
                command(any(0, 1) ? BEATLINK_START : BEATLINK_STOP);
                break;
            case 11:  // NEW: the pattern is emptied on both sides
                if (any(0, 9) == 0) command(BEATLINK_CLEAR);
                break;
        }
    }

    std::mt19937 random_{GetParam()};
};

TEST_P(CellWrites, OneLoopSoundsExactlyTheProgramsGrid) {
    for (int i = 0; i < 400; ++i) randomAction();
    command(BEATLINK_STOP);
    command(8);
    setWaltz(false);
    setTempo(kFastTempo);

    const std::vector<Hit> heard = play(256);
    const std::vector<Hit> expected = loopOf(grid(), params().DrumChannel);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(heard.size(), expected.size());
    EXPECT_EQ(heard, expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CellWrites, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

using FiveCalls = BeatlinkTest;

TEST_F(FiveCalls, CellWritesWithReservedAtZeroAreHeard) {
    Grid pattern{};
    pattern[1][9] = 110;    // bass drum, bar 1 beat 1
    pattern[9][11] = 90;    // snare on beat 2
    pattern[17][15] = 70;   // hi-hat on beat 3
    pattern[0][60] = 200;   // the last position of bar 8, played at 127
    pattern[64][9] = 0;     // written, empty
    pattern[128][42] = 55;  // bar 5
    // Each cell as a program of its own would send it: the whole record, reserved 0.
    auto cell = [](int step, int drum, int value) {
        Params(0, 9, static_cast<int8_t>(value), 0, BEATLINK_BUILTIN_SYNTH, 64, kFastTempo, 0,
               static_cast<int8_t>(step), static_cast<int8_t>(drum), BEATLINK_UPDATE);
    };
    cell(64, 9, 100);  // and cleared again below
    for (int step = 0; step < 256; ++step) {
        for (int drum = 0; drum < kDrums; ++drum) {
            if (pattern[step][drum] != 0 || (step == 64 && drum == 9)) {
                cell(step, drum, pattern[step][drum]);
            }
        }
    }
    command(8);
    EXPECT_EQ(play(256), loopOf(pattern, 9));
}

}  // namespace
}  // namespace beatlink_test
