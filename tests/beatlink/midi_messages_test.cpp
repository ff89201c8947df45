// Short messages, their clamping, the reset run, panic, pans and the test chord, as they
// leave the library.
#include <algorithm>
#include <array>
#include <thread>

#include "beatlink_fixture.h"

namespace beatlink_test {
namespace {

using Bytes = std::vector<int>;

// Flattens each message to its three bytes so that whole runs compare with EXPECT_EQ and print
// readably when they differ.
std::vector<Bytes> bytesOf(const std::vector<BeatlinkMessage>& messages) {
    std::vector<Bytes> out;
    for (const BeatlinkMessage& m : messages) out.push_back({m.status, m.data1, m.data2});
    return out;
}

// What a General MIDI receiver makes of a stream: notes held, sustain and pan per channel.
struct Receiver {
    // Indexed by channel, then key; a note-on of velocity 0 clears a key just as a note-off does.
    std::array<std::array<bool, 128>, 16> held{};
    // Last value of controller 64 per channel; silent() counts any nonzero value as still
    // sounding.
    std::array<int, 16> sustain{};
    // Set by controller 121 and cleared by any later controller except 120 and 123, so it is true
    // only when no other controller followed the reset.
    std::array<bool, 16> controllersReset{};

    // A failing ASSERT here returns from play only, so the rest of that stream is not applied.
    void play(const std::vector<BeatlinkMessage>& messages) {
        for (const BeatlinkMessage& m : messages) {
            ASSERT_GE(m.status, 0x80) << "not a status byte";
            ASSERT_LT(m.status, 0xF0) << "not a channel message";
            ASSERT_LE(m.data1, 127);
            ASSERT_LE(m.data2, 127);
            const int ch = m.status & 0x0F;
            switch (m.status & 0xF0) {
                case 0x80:
                    held[ch][m.data1] = false;
                    break;
                case 0x90:
                    held[ch][m.data1] = m.data2 > 0;
                    break;
                case 0xB0:
                    // Controllers 120 and 123 each drop every key held on the channel.
                    if (m.data1 == 120 || m.data1 == 123) held[ch].fill(false);
                    if (m.data1 == 64) sustain[ch] = m.data2;
                    // Controller 121 also zeroes sustain, so a reset alone is enough to make a
                    // channel silent.
                    if (m.data1 == 121) {
                        controllersReset[ch] = true;
                        sustain[ch] = 0;
                    } else if (m.data1 != 120 && m.data1 != 123) {
                        controllersReset[ch] = false;
                    }
                    break;
            }
        }
    }
    // True only when no key is held and sustain is zero on all 16 channels.
    bool silent() const {
        for (int ch = 0; ch < 16; ++ch) {
            for (bool on : held[ch]) {
                if (on) return false;
            }
            if (sustain[ch] != 0) return false;
        }
        return true;
    }
};

// The high nibble of kind picks the message and the low nibble the channel: 0x1F becomes status
// 0x9F, a note-on on channel 16; an empty expected list means nothing may leave.
struct ShortCase {
    int32_t kind, data1, data2;
    std::vector<Bytes> expected;
};

class ShortMessages : public BeatlinkTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortMessages, LeaveClampedOrNotAtAll) {
    const ShortCase& c = GetParam();
    // takeCaptured then returns only what this one call sent.
    ShortMidiMsg(c.kind, c.data1, c.data2);
    EXPECT_EQ(bytesOf(takeCaptured()), c.expected);
}

// Values beyond 0..127 are clamped, except a note, controller or program number out of range,
// which drops the whole message; kinds of 0x70 and above, and negative ones, send nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortMessages,
    ::testing::Values(ShortCase{0x10, 60, 100, {{0x90, 60, 100}}},  // note on, channel 1
                      ShortCase{0x1F, 60, 200, {{0x9F, 60, 127}}},  // velocity 200 plays at 127
                      ShortCase{0x12, 60, -5, {{0x92, 60, 0}}},     // below 0 is 0
                      ShortCase{0x10, 128, 100, {}},                // no note 128
                      ShortCase{0x10, -1, 100, {}},                 // no note -1
                      ShortCase{0x03, 64, 0, {{0x83, 64, 0}}},      // note off
                      ShortCase{0x03, 300, 0, {}},                  //
                      ShortCase{0x21, 64, 500, {{0xA1, 64, 127}}},  // key pressure
                      ShortCase{0x30, 7, 1000, {{0xB0, 7, 127}}},   // controller value
                      ShortCase{0x30, 130, 10, {}},                 // no controller 130
                      ShortCase{0x45, 24, 0, {{0xC5, 24, 0}}},      // program change
                      ShortCase{0x45, 128, 0, {}},                  //
                      ShortCase{0x59, 300, 0, {{0xD9, 127, 0}}},    // channel pressure
                      ShortCase{0x60, 200, -3, {{0xE0, 127, 0}}},   // pitch bend bytes
                      ShortCase{0x70, 1, 2, {}},                    // system kinds go nowhere
                      ShortCase{0x7E, 0, 0, {}},                    //
                      ShortCase{0x80, 60, 100, {}},                 //
                      ShortCase{-1, 60, 100, {}},                   //
                      ShortCase{0x1000, 60, 100, {}}));

using OutputControl = BeatlinkTest;

TEST_F(OutputControl, ResetRunLeavesEveryChannelResetAndSilent) {
    for (int ch = 0; ch < 16; ++ch) {
        ShortMidiMsg(0x10 + ch, 60 + ch, 100);
        ShortMidiMsg(0x30 + ch, 64, 127);  // sustain held
    }
    // Step 1 holds key 36 on the drum channel; play(3) then stops, so the captured stream also
    // holds that note's release.
    writeCell(1, 9, 100);
    play(3);  // a drum note left sounding on channel 10... released by the stop
    // Kind 0x19 sounds a note on channel 10 after the stop, which the reset run must also silence.
    ShortMidiMsg(0x19, 50, 90);
    Receiver receiver;
    receiver.play(lastPlayed_);
    receiver.play(takeCaptured());
    // Confirms the setup leaves something sounding, so the check after the reset run means
    // something.
    ASSERT_FALSE(receiver.silent());

    // Together these four kinds must silence every channel and leave controller 121 as the last
    // one that counts on each.
    for (int32_t kind : {0x79, 0xFF, 0x7F, 0x7D}) ShortMidiMsg(kind, 0, 0);
    receiver.play(takeCaptured());
    EXPECT_TRUE(receiver.silent());
    for (int ch = 0; ch < 16; ++ch) {
        EXPECT_TRUE(receiver.controllersReset[ch]) << "channel " << ch;
    }
}

TEST_F(OutputControl, PanicSilencesEveryChannelAndTheDrums) {
    for (int ch = 0; ch < 16; ++ch) {
        ShortMidiMsg(0x10 + ch, 40 + ch, 100);
        ShortMidiMsg(0x30 + ch, 64, 127);
    }
    command(8);  // the next hit is a whole loop away
    // Column 33 sounds key 60, since a column's key is the column plus 27.
    writeCell(1, 33, 100);
    command(BEATLINK_START);
    // Waiting for three ticks leaves the step 1 note sounding when the panic comes.
    ASSERT_TRUE(ticks_.waitFor(3));
    MidiPanic();
    Receiver receiver;
    // Taken before the stop, so any release sent by the stop is not counted.
    std::vector<BeatlinkMessage> all = takeCaptured();
    command(BEATLINK_STOP);
    receiver.play(all);
    EXPECT_TRUE(receiver.silent());
    // The drum note held since step 1 is released by name, too.
    bool released = false;
    // Besides the controllers, the drum note needs its own note-off on channel 10.
    for (const BeatlinkMessage& m : all) released |= m.status == 0x89 && m.data1 == 60;
    EXPECT_TRUE(released);
}

TEST_F(OutputControl, ChannelPanGoesOutAtOnce) {
    // Channels are counted from 0: channel 3 gives status 0xB3, and 15 gives 0xBF; controller 10
    // carries the pan.
    params().Channel = 3;
    params().Setting = 20;
    command(BEATLINK_CHANNEL_PAN);
    params().Setting = 127;
    params().Channel = 15;
    command(BEATLINK_CHANNEL_PAN);
    EXPECT_EQ(bytesOf(takeCaptured()), (std::vector<Bytes>{{0xB3, 10, 20}, {0xBF, 10, 127}}));
}

TEST_F(OutputControl, TestChordSoundsAndIsReleasedWhileNothingPlays) {
    // With channel 4 the chord goes out on status 0x94.
    params().Channel = 4;
    send();
    MidiOutTest();
    const std::vector<Bytes> on = {{0x94, 60, 100}, {0x94, 64, 100}, {0x94, 67, 100}};
    EXPECT_EQ(bytesOf(takeCaptured()), on);

    std::vector<Bytes> off;
    // About three seconds of 10 ms polls for the three note-offs, which arrive with no further
    // call; they are sorted because their order is not fixed.
    for (int wait = 0; wait < 300 && off.size() < 3; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const Bytes& b : bytesOf(takeCaptured())) off.push_back(b);
    }
    std::sort(off.begin(), off.end());
    EXPECT_EQ(off, (std::vector<Bytes>{{0x84, 60, 0}, {0x84, 64, 0}, {0x84, 67, 0}}));
}

}  // namespace
}  // namespace beatlink_test
