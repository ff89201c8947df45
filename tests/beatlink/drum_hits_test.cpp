// The drum copy sounds on the right steps, on the drum channel, with the cells' velocities,
// each key released before it sounds again, and pans sent before the hits they belong to.
#include <algorithm>
#include <map>

#include "beatlink_fixture.h"

namespace beatlink_test {
namespace {

struct ChannelCase {
    int8_t drumChannel;
};

class DrumHits : public BeatlinkTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(DrumHits, SoundOnTheirStepsWithTheirVelocities) {
    const int channel = GetParam().drumChannel;
    params().DrumChannel = static_cast<int8_t>(channel);
    send();
    command(2);
    // Bass drum on the beats of bar 1, snare on 2 and 4, a hat at the end of bar 2.
    writeCell(1, 9, 110);
    writeCell(9, 11, 90);
    writeCell(17, 9, 100);
    writeCell(25, 11, 80);
    writeCell(64, 15, 64);
    // A hit beyond the loop of two bars never sounds.
    writeCell(65, 9, 127);

    const std::vector<Hit> hits = play(2 * 64);
    const std::vector<Hit> expected = {{1, channel, 36, 110},  {9, channel, 38, 90},
                                       {17, channel, 36, 100}, {25, channel, 38, 80},
                                       {64, channel, 42, 64},  {1, channel, 36, 110},
                                       {9, channel, 38, 90},   {17, channel, 36, 100},
                                       {25, channel, 38, 80},  {64, channel, 42, 64}};
    EXPECT_EQ(hits, expected);
}

INSTANTIATE_TEST_SUITE_P(ChannelTenAndSixteen, DrumHits,
                         ::testing::Values(ChannelCase{9}, ChannelCase{15}), [](const auto& info) {
                             return "Channel" + std::to_string(info.param.drumChannel + 1);
                         });

using DrumCopyTest = BeatlinkTest;

TEST_F(DrumCopyTest, EachKeyIsReleasedBeforeItSoundsAgain) {
    writeCell(1, 9, 100);
    writeCell(5, 9, 100);
    writeCell(5, 11, 100);
    play(64);
    std::map<int, bool> sounding;
    int noteOns = 0;
    for (const BeatlinkMessage& m : lastPlayed_) {
        if (m.status == 0x99 && m.data2 > 0) {
            EXPECT_FALSE(sounding[m.data1]) << "key " << int(m.data1) << " struck while sounding";
            sounding[m.data1] = true;
            ++noteOns;
        } else if (m.status == 0x89) {
            EXPECT_EQ(m.data2, 0);
            sounding[m.data1] = false;
        }
    }
    EXPECT_GE(noteOns, 6);
    for (const auto& [key, on] : sounding) EXPECT_FALSE(on) << "key " << key << " left sounding";
}

TEST_F(DrumCopyTest, HumanisedDrumsStillSoundEveryHitNearItsVelocity) {
    std::map<int, int> velocityOfKey;
    for (int step = 1; step <= 32; step += 2) {
        const int drum = step / 2;
        writeCell(step, drum, 20 + step * 3);
        velocityOfKey[27 + drum] = 20 + step * 3;
    }
    writeCell(4, 40, 1);    // spread never takes a hit to 0
    writeCell(6, 41, 127);  // nor above 127
    velocityOfKey[67] = 1;
    velocityOfKey[68] = 127;
    command(BEATLINK_QUANTISE_OFF);
    command(2);      // the ticks waited for end before the pattern comes round
    setTempo(1000);  // a step of 7.5 ms, longer than the largest delay

    play(32);
    std::map<int, int> hitsOfKey;
    for (const BeatlinkMessage& m : lastPlayed_) {
        if ((m.status & 0xF0) != 0x90 || m.data2 == 0) continue;
        EXPECT_EQ(m.status, 0x99);
        ASSERT_TRUE(velocityOfKey.count(m.data1)) << "key " << int(m.data1);
        EXPECT_NEAR(m.data2, velocityOfKey[m.data1], 6) << "key " << int(m.data1);
        EXPECT_GE(m.data2, 1);
        EXPECT_LE(m.data2, 127);
        ++hitsOfKey[m.data1];
    }
    for (const auto& [key, velocity] : velocityOfKey) {
        EXPECT_EQ(hitsOfKey[key], 1) << "key " << key;
    }
}

TEST_F(DrumCopyTest, DrumPanGoesOutBeforeAHitWhosePanDiffers) {
    command(8);             // the pattern does not come round before the stop
    writeCell(1, 9, 100);   // pan 0
    writeCell(2, 9, 100);   // pan 0 again: nothing new to send
    writeCell(3, 11, 100);  // centre
    params().Column = 9;
    params().Setting = 0;
    command(BEATLINK_DRUM_PAN);
    params().Column = 11;
    params().Setting = 64;
    command(BEATLINK_DRUM_PAN);

    play(3);
    std::vector<std::vector<int>> heard;
    for (const BeatlinkMessage& m : lastPlayed_) {
        if (m.status == 0xB9 || m.status == 0x99) heard.push_back({m.status, m.data1, m.data2});
    }
    const std::vector<std::vector<int>> expected = {
        {0xB9, 10, 0}, {0x99, 36, 100}, {0x99, 36, 100}, {0xB9, 10, 64}, {0x99, 38, 100}};
    EXPECT_EQ(heard, expected);
}

TEST_F(DrumCopyTest, ClearCentresEveryDrumPan) {
    params().Column = 9;
    params().Setting = 0;
    command(BEATLINK_DRUM_PAN);
    writeCell(1, 9, 100);
    play(2);
    command(BEATLINK_CLEAR);
    writeCell(1, 9, 100);
    play(2);
    std::vector<std::vector<int>> pans;
    for (const BeatlinkMessage& m : lastPlayed_) {
        if (m.status == 0xB9) pans.push_back({m.data1, m.data2});
    }
    EXPECT_EQ(pans, (std::vector<std::vector<int>>{{10, 64}}));
}

}  // namespace
}  // namespace beatlink_test
