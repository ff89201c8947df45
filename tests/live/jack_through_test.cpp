// End to end through a real JACK server: a key played on a JACK MIDI port reaches the input
// device, the input handler sends it through beatlink's port output, and it arrives,
// transposed, on another JACK MIDI port.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "beatlink/midi_ports.h"
#include "live/handle_input.h"
#include "live/midi_input.h"
#include "live_fakes.h"
#include "support/jack_server.h"

namespace tunemate {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;

class KeysClient {
  public:
    static constexpr const char* kName = "LiveThroughTest";

    bool open() {
        jack_status_t status;
        client_ = jack_client_open(kName, JackNoStartServer, &status);
        if (!client_) return false;
        keys_ = jack_port_register(client_, "keys", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        sound_ = jack_port_register(client_, "sound", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        if (!keys_ || !sound_) return false;
        jack_set_process_callback(client_, &KeysClient::process, this);
        return jack_activate(client_) == 0;
    }
    ~KeysClient() {
        if (client_) jack_client_close(client_);
    }

    std::string keysName() const { return jack_port_name(keys_); }
    std::string soundName() const { return jack_port_name(sound_); }

    void play(Bytes message) {
        std::lock_guard lock(mutex_);
        toPlay_.push_back(std::move(message));
    }

    // What has arrived on "sound" once `count` messages are there, or after 5 s.
    std::vector<Bytes> heard(size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, 5s, [&] { return heard_.size() >= count; });
        return heard_;
    }

  private:
    // JACK's process thread.
    static int process(jack_nframes_t frames, void* data) {
        auto* self = static_cast<KeysClient*>(data);
        void* out = jack_port_get_buffer(self->keys_, frames);
        jack_midi_clear_buffer(out);
        void* in = jack_port_get_buffer(self->sound_, frames);
        std::lock_guard lock(self->mutex_);
        for (const Bytes& m : self->toPlay_) jack_midi_event_write(out, 0, m.data(), m.size());
        self->toPlay_.clear();
        const uint32_t count = jack_midi_get_event_count(in);
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, in, i) == 0) {
                self->heard_.emplace_back(event.buffer, event.buffer + event.size);
            }
        }
        if (count > 0) self->arrived_.notify_all();
        return 0;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* keys_ = nullptr;
    jack_port_t* sound_ = nullptr;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Bytes> toPlay_;
    std::vector<Bytes> heard_;
};

// Stands in for the input window's queue: the device's thread posts, the test thread takes.
class PostedMessages {
  public:
    void post(uint32_t packed) {
        std::lock_guard lock(mutex_);
        messages_.push_back(packed);
        posted_.notify_all();
    }
    // The next posted message, or 0 after 5 s.
    uint32_t take() {
        std::unique_lock lock(mutex_);
        if (!posted_.wait_for(lock, 5s, [&] { return !messages_.empty(); })) return 0;
        const uint32_t m = messages_.front();
        messages_.pop_front();
        return m;
    }

  private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<uint32_t> messages_;
};

int PositionOf(const std::vector<midiports::Port>& ports, const std::string& name) {
    for (size_t i = 0; i < ports.size(); ++i) {
        if (ports[i].api == RtMidi::UNIX_JACK && ports[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool IsNote(const Bytes& m) {
    return m.size() == 3 && ((m[0] & 0xF0) == 0x90 || (m[0] & 0xF0) == 0x80);
}

// A JACK server of the test's own with the keyboard's client on it, and the program's MIDI
// input (the real device) open on the keyboard's port, its messages posted to `posted`; the
// output on the keyboard client's "sound" port.
class JackThrough : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ready()) << "jackd with the dummy driver did not come up";
        ASSERT_TRUE(keys.open());
        home = std::filesystem::temp_directory_path() /
               ("tunemate-jack-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);  // no configuration file in it
        state.shell.HomeFolder = home;
        state.input.ThroughChannel = 2;
        state.live.ThroughTranspose = 12;

        const int inputNumber = PositionOf(midiports::listInputs(), keys.keysName());
        const int outputNumber = PositionOf(midiports::listOutputs(), keys.soundName());
        ASSERT_GE(inputNumber, 0) << keys.keysName() << " is not in the input list";
        ASSERT_GE(outputNumber, 0) << keys.soundName() << " is not in the output list";
        state.link.params().MidiInDevice = static_cast<int8_t>(inputNumber);
        state.link.params().MidiOutDevice = static_cast<int8_t>(outputNumber);

        input.setDeliver([this](uint32_t m) { posted.post(m); });
        input.OpenInput();
        ASSERT_TRUE(state.input.MidiInOpen);
        ASSERT_TRUE(dialogs.log.empty());
        state.link.takeOutput();
        std::this_thread::sleep_for(200ms);  // the ports get connected
    }
    void TearDown() override {
        input.CloseInput();
        state.link.releaseOutput();
        EXPECT_TRUE(dialogs.log.empty());
        std::filesystem::current_path(cwd);
        std::filesystem::remove_all(home);
    }

    testing::JackServer server{"tunemate-live"};
    KeysClient keys;
    BeatlinkEngine engine;
    ProgramState state{engine};
    std::filesystem::path home;
    const std::filesystem::path cwd = std::filesystem::current_path();
    testing::RecordingDialogs dialogs;
    PostedMessages posted;
    MidiInput input{state, dialogs};  // the real device
};

TEST_F(JackThrough, AKeyPlayedOnAJackPortLeavesTransposedOnTheThroughChannel) {
    InputHandler handler(state);
    keys.play({0x90, 60, 100});
    const uint32_t press = posted.take();
    EXPECT_EQ(press, 0x643C90u);
    handler.HandleInput(press);
    keys.play({0x80, 60, 64});
    const uint32_t release = posted.take();
    EXPECT_EQ(release, 0x403C80u);
    handler.HandleInput(release);

    std::vector<Bytes> notes;
    for (const Bytes& m : keys.heard(2)) {
        if (IsNote(m)) notes.push_back(m);
    }
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0], (Bytes{0x92, 72, 100}));
    const bool released =
        notes[1] == Bytes{0x92, 72, 0} || (notes[1][0] == 0x82 && notes[1][1] == 72);
    EXPECT_TRUE(released) << int(notes[1][0]) << " " << int(notes[1][1]) << " " << int(notes[1][2]);

    // A stopped input lets nothing through.
    input.StopInput();
    keys.play({0x90, 62, 90});
    std::this_thread::sleep_for(300ms);
    input.StartInput();
    keys.play({0x90, 64, 90});
    EXPECT_EQ(posted.take(), 0x5A4090u);
}

TEST_F(JackThrough, ASystemExclusiveMessageCutShortEndsAtTheNextStatusByte) {
    // Each line: what the keyboard sends as one JACK event, and what must reach the program.
    struct Event {
        Bytes sent;
        std::vector<uint32_t> heard;
    };
    const std::vector<Event> events = {
        {{0xF0, 0x43, 0x10, 0x4C}, {}},              // no closing 0xF7
        {{0x90, 60, 100}, {0x643C90u}},              // the next key is heard
        {{0x80, 60, 64}, {0x403C80u}},               // and its release: nothing left sounding
        {{0xF0, 0x7E, 0x7F, 0x09, 0x01}, {}},        // cut short again
        {{0xF8}, {}},                                // a clock tick does not end it
        {{0x01, 0x02}, {}},                          // so this is still system exclusive
        {{0xF7}, {}},                                // the closing byte, late
        {{0xF0, 0x01, 0x90, 62, 90}, {0x5A3E90u}},   // cut short inside one event
        {{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, {}},  // a whole one
        {{0x80, 62, 0}, {0x003E80u}},
    };
    std::vector<uint32_t> expected;
    for (const Event& e : events) {
        keys.play(e.sent);
        std::this_thread::sleep_for(20ms);  // one event a JACK period or more
        expected.insert(expected.end(), e.heard.begin(), e.heard.end());
    }
    std::vector<uint32_t> heard;
    for (size_t i = 0; i < expected.size(); ++i) heard.push_back(posted.take());
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace tunemate
