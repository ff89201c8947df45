// The outputs behind the library: "no output", the release of every note still sounding at a
// panic or stop, and a JACK server that goes away and comes back, for a JACK MIDI port and for
// the built-in synthesiser on JACK audio. No call of the program's may wait on the device.
#include <jack/jack.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "beatlink/midi_ports.h"
#include "beatlink_fixture.h"
#include "support/jack_listener.h"
#include "support/jack_server.h"

namespace beatlink_test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<int>;
using tunemate::testing::JackListener;
using tunemate::testing::JackServer;

std::vector<Bytes> bytesOf(const std::vector<BeatlinkMessage>& messages) {
    std::vector<Bytes> out;
    for (const BeatlinkMessage& m : messages) out.push_back({m.status, m.data1, m.data2});
    return out;
}

// The messages MidiPanic sent before it knew which notes sound: per channel all sound off,
// all notes off, sustain off.
std::vector<Bytes> panicControllers() {
    std::vector<Bytes> out;
    for (int ch = 0; ch < 16; ++ch) {
        out.push_back({0xB0 + ch, 120, 0});
        out.push_back({0xB0 + ch, 123, 0});
        out.push_back({0xB0 + ch, 64, 0});
    }
    return out;
}

template <typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

std::string audioDriver() {
    char name[32];
    BeatlinkAudioDriver(name, sizeof name);
    return name;
}

// --- No output --------------------------------------------------------------------------

constexpr int kReleased = 1000;  // no device asked for, rather than a device number

class NoOutput : public BeatlinkTest, public ::testing::WithParamInterface<int> {};

// Released, or a device that is not there: messages go nowhere, and nothing breaks.
TEST_P(NoOutput, DropsEverythingQuietlyAndReportsNoLoss) {
    BeatlinkCapture(0);
    if (GetParam() == kReleased) {
        command(BEATLINK_RELEASE_OUTPUT);
    } else {
        params().MidiOutDevice = static_cast<int8_t>(GetParam());
        command(BEATLINK_TAKE_OUTPUT);
    }
    ShortMidiMsg(0x10, 60, 100);
    MidiOutTest();
    MidiPanic();
    writeCell(1, 9, 100);
    command(BEATLINK_START);
    ASSERT_TRUE(ticks_.waitFor(3));
    command(BEATLINK_STOP);
    EXPECT_EQ(BeatlinkOutputState(), BEATLINK_OUTPUT_OK);
    EXPECT_EQ(audioDriver(), "");
    BeatlinkCapture(1);  // nothing that went nowhere turns up here
    EXPECT_TRUE(takeCaptured().empty());
    command(BEATLINK_RELEASE_OUTPUT);
}

INSTANTIATE_TEST_SUITE_P(ReleasedOrMissing, NoOutput, ::testing::Values(kReleased, 99, -5),
                         [](const auto& info) {
                             if (info.param == kReleased) return std::string("Released");
                             return info.param < 0 ? "DeviceMinus" + std::to_string(-info.param)
                                                   : "Device" + std::to_string(info.param);
                         });

// --- Every note sounding is released ------------------------------------------------------

using Releases = BeatlinkTest;

TEST_F(Releases, PanicEndsEveryNoteStillSoundingAfterTheControllers) {
    ShortMidiMsg(0x10, 20, 100);  // channel 1, below the keyboard's usual range
    ShortMidiMsg(0x13, 127, 90);  // channel 4, the top key
    ShortMidiMsg(0x13, 60, 90);
    ShortMidiMsg(0x1F, 0, 1);     // channel 16, key 0
    ShortMidiMsg(0x10, 40, 100);
    ShortMidiMsg(0x00, 40, 0);    // released by a note-off
    ShortMidiMsg(0x13, 50, 80);
    ShortMidiMsg(0x13, 50, 0);    // released by a note-on of velocity 0
    takeCaptured();

    MidiPanic();
    std::vector<Bytes> expected = panicControllers();
    for (Bytes off : {Bytes{0x80, 20, 0}, Bytes{0x83, 60, 0}, Bytes{0x83, 127, 0},
                      Bytes{0x8F, 0, 0}}) {
        expected.push_back(off);
    }
    EXPECT_EQ(bytesOf(takeCaptured()), expected);

    MidiPanic();  // nothing sounds any more
    EXPECT_EQ(bytesOf(takeCaptured()), panicControllers());
}

TEST_F(Releases, StopEndsTheDrumNoteThenEveryOtherNote) {
    command(8);
    writeCell(1, 33, 90);  // key 60 on step 1, on channel 10
    ShortMidiMsg(0x12, 100, 70);  // a held melody key on channel 3
    command(BEATLINK_START);
    ASSERT_TRUE(ticks_.waitFor(3));
    takeCaptured();
    command(BEATLINK_STOP);
    EXPECT_EQ(bytesOf(takeCaptured()), (std::vector<Bytes>{{0x89, 60, 0}, {0x82, 100, 0}}));
}

// --- A JACK server that goes away -----------------------------------------------------------

// The StepTicks and the output state messages, as a window would receive them.
struct Posted {
    static void post(void*, uint32_t message, uintptr_t wparam, intptr_t) {
        if (message == BEATLINK_STEP_TICK) ticks.fetch_add(1);
        if (message == BEATLINK_OUTPUT_STATE) {
            (wparam == BEATLINK_OUTPUT_LOST ? lost : back).fetch_add(1);
        }
    }
    static inline std::atomic<int> ticks{0}, lost{0}, back{0};
};

class JackLoss : public BeatlinkTest {
  protected:
    void SetUp() override {
        BeatlinkTest::SetUp();
        ASSERT_TRUE(server_.ready()) << "jackd with the dummy driver did not come up";
        BeatlinkSetPoster(&Posted::post);
        BeatlinkCapture(0);
    }
    void TearDown() override {
        command(BEATLINK_STOP);
        command(BEATLINK_RELEASE_OUTPUT);
        BeatlinkCapture(1);
        BeatlinkSetPoster(&TickRecorder::post);
        BeatlinkTest::TearDown();
    }

    // The program's calls while the device is gone: a storm of notes and every other kind.
    // Returns whether they all returned.
    bool callsReturn() {
        auto calls = std::async(std::launch::async, [this] {
            for (int i = 0; i < 20000; ++i) ShortMidiMsg(0x10 + i % 16, 30 + i % 60, 1 + i % 127);
            for (int i = 0; i < 20; ++i) MidiPanic();
            MidiOutTest();
            params().Channel = 3;
            params().Setting = 10;
            command(BEATLINK_CHANNEL_PAN);
            setTempo(3000);
            for (int32_t kind : {0x79, 0xFF, 0x7F, 0x7D}) ShortMidiMsg(kind, 0, 0);
        });
        return calls.wait_for(60s) == std::future_status::ready;
    }

    JackServer server_{"beatlink-loss"};
};

TEST_F(JackLoss, APortIsReportedLostWhileCallsGoOnAndIsTakenBackByName) {
    auto listener = std::make_unique<JackListener>("BeatlinkLossTest");
    ASSERT_TRUE(listener->open());
    const std::string target = listener->portName();
    int device = -1;
    const std::vector<midiports::Port> ports = midiports::listOutputs();
    for (size_t i = 0; i < ports.size(); ++i) {
        if (ports[i].api == RtMidi::UNIX_JACK && ports[i].name == target) device = static_cast<int>(i);
    }
    ASSERT_GE(device, 0) << target << " is not in the output list";
    params().MidiOutDevice = static_cast<int8_t>(device);
    command(BEATLINK_TAKE_OUTPUT);
    ShortMidiMsg(0x10, 60, 100);
    EXPECT_TRUE(listener->hears({0x90, 60, 100}, 5s));
    EXPECT_EQ(BeatlinkOutputState(), BEATLINK_OUTPUT_OK);

    writeCell(1, 9, 100);
    command(BEATLINK_START);  // the drums play on throughout
    const int lostBefore = Posted::lost.load(), backBefore = Posted::back.load();
    listener.reset();
    server_.stop();

    ASSERT_TRUE(callsReturn()) << "a call waited on the lost device";
    EXPECT_TRUE(waitUntil([] { return BeatlinkOutputState() == BEATLINK_OUTPUT_LOST; }, 10s));
    EXPECT_TRUE(waitUntil([&] { return Posted::lost.load() > lostBefore; }, 2s));
    const int ticks = Posted::ticks.load();
    EXPECT_TRUE(waitUntil([&] { return Posted::ticks.load() > ticks + 20; }, 5s))
        << "the clock stopped with the device";

    server_.start();
    ASSERT_TRUE(server_.ready());
    listener = std::make_unique<JackListener>("BeatlinkLossTest");
    ASSERT_TRUE(listener->open());
    ASSERT_EQ(listener->portName(), target);
    EXPECT_TRUE(waitUntil([] { return BeatlinkOutputState() == BEATLINK_OUTPUT_OK; }, 15s))
        << "the port was not taken back";
    EXPECT_TRUE(waitUntil([&] { return Posted::back.load() > backBefore; }, 2s));
    command(BEATLINK_STOP);
    ShortMidiMsg(0x12, 64, 90);
    EXPECT_TRUE(listener->hears({0x92, 64, 90}, 5s));
}

// The built-in synthesiser on JACK: its ports connected to the system's playback ports, and
// after the server went away and came back, connected again; releasing it afterwards, or
// while the server is away, must not touch the dead server's client a second time.
class SynthOnJack : public JackLoss {
  protected:
    void SetUp() override {
        // No sound server in reach: JACK is the first driver that opens.
        keepEnv("PULSE_SERVER", "unix:/nonexistent/beatlink-test");
        keepEnv("PIPEWIRE_REMOTE", "beatlink-test-none");
        BeatlinkSetAudioFile(nullptr);
        JackLoss::SetUp();
    }
    void TearDown() override {
        JackLoss::TearDown();
        for (auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void keepEnv(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value, 1);
    }

    // The system playback ports the synthesiser's left and right ports play into.
    static std::vector<std::string> playbackConnections() {
        std::vector<std::string> out;
        jack_status_t status;
        jack_client_t* probe = jack_client_open("BeatlinkSynthProbe", JackNoStartServer, &status);
        if (!probe) return out;
        for (const char* side : {"TuneMate synth:left", "TuneMate synth:right"}) {
            jack_port_t* port = jack_port_by_name(probe, side);
            const char** to = port ? jack_port_get_all_connections(probe, port) : nullptr;
            for (int i = 0; to && to[i]; ++i) out.push_back(to[i]);
            if (to) jack_free(to);
        }
        jack_client_close(probe);
        return out;
    }

    void takeSynth() {
        params().MidiOutDevice = BEATLINK_BUILTIN_SYNTH;
        command(BEATLINK_TAKE_OUTPUT);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

const std::vector<std::string> kPlayback = {"system:playback_1", "system:playback_2"};

TEST_F(SynthOnJack, PlaysIntoThePlaybackPortsAndAgainOnceTheServerIsBack) {
    takeSynth();
    ASSERT_EQ(audioDriver(), "jack");
    EXPECT_EQ(playbackConnections(), kPlayback);
    EXPECT_EQ(BeatlinkOutputState(), BEATLINK_OUTPUT_OK);

    const int lostBefore = Posted::lost.load();
    server_.stop();
    ASSERT_TRUE(callsReturn());
    EXPECT_TRUE(waitUntil([] { return BeatlinkOutputState() == BEATLINK_OUTPUT_LOST; }, 10s));
    EXPECT_GT(Posted::lost.load(), lostBefore) << "the program was not told";

    server_.start();
    ASSERT_TRUE(server_.ready());
    EXPECT_TRUE(waitUntil([] { return BeatlinkOutputState() == BEATLINK_OUTPUT_OK; }, 15s));
    EXPECT_EQ(audioDriver(), "jack");
    EXPECT_EQ(playbackConnections(), kPlayback);
    ShortMidiMsg(0x10, 60, 100);
    command(BEATLINK_RELEASE_OUTPUT);  // closes the new driver only
    EXPECT_EQ(audioDriver(), "");
}

TEST_F(SynthOnJack, ReleasedWhileTheServerIsAwayThenTakenAgain) {
    takeSynth();
    ASSERT_EQ(audioDriver(), "jack");
    server_.stop();
    EXPECT_TRUE(waitUntil([] { return BeatlinkOutputState() == BEATLINK_OUTPUT_LOST; }, 10s));
    command(BEATLINK_RELEASE_OUTPUT);
    EXPECT_EQ(BeatlinkOutputState(), BEATLINK_OUTPUT_OK);  // no output is not a lost one

    server_.start();
    ASSERT_TRUE(server_.ready());
    takeSynth();
    EXPECT_EQ(audioDriver(), "jack");
    EXPECT_EQ(playbackConnections(), kPlayback);
    ShortMidiMsg(0x10, 60, 100);
    MidiPanic();
}

}  // namespace
}  // namespace beatlink_test
