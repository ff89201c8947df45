// FluidSynth's MIDI file player end to end: the notes of a file reach a JACK port of the
// test's own server, Stop ends what sounds, the built-in synthesiser plays a file to its end,
// and files that are not standard MIDI files are refused without harm.
#include "player/fluid_sequencer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../app/shell_fakes.h"
#include "app/midi_file_writer.h"
#include "beatlink/midi_ports.h"
#include "player/midi_player.h"
#include "support/fake_sequencer.h"
#include "support/jack_listener.h"
#include "support/jack_server.h"
#include "support/recording_dialogs.h"
#include "support/recording_engine.h"

namespace tunemate::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;

// Two notes on channel 3, a quarter of a second each, at 120 a minute and 96 ticks a beat.
std::vector<uint8_t> TwoNotes() {
    // 500000 microseconds a beat is 120 beats a minute. At 96 ticks a beat, each 48-tick note
    // lasts half a beat, 0.25 s. The second note starts at tick 48 and ends at tick 96 (0.5 s),
    // which gives the length 96 and the 500 ms duration checked below. Channel argument 2 appears
    // on the wire as 0xC2 and 0x92.
    MidiFileTrack track;
    track.tempo(0, 500000);
    track.program(0, 2, 0);
    track.note(0, 48, 2, 60, 100);
    track.note(48, 48, 2, 64, 90);
    return EncodeMidiFile(track, 96);
}

// One note held for ten seconds.
std::vector<uint8_t> LongNote() {
    MidiFileTrack track;
    // 96 * 20 ticks is 20 beats. With no tempo event, the MIDI file default of 120 a minute makes
    // that ten seconds.
    track.note(0, 96 * 20, 0, 67, 80);
    return EncodeMidiFile(track, 96);
}

// Asks until the sequencer has stopped playing, for at most `bound`; true when it stopped.
bool EndsWithin(Sequencer& sequencer, std::chrono::milliseconds bound) {
    // Uses the steady clock, so changes to the wall clock do not move the deadline. It polls every
    // 10 ms and returns false if the sequencer is still playing at the deadline.
    const auto until = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < until) {
        if (!sequencer.playing()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// The device number is the port's position in the whole output list, not just among JACK ports.
// Only a JACK port whose name matches exactly counts, and -1 means none was found.
int JackOutputNumber(const std::string& name) {
    const std::vector<midiports::Port> ports = midiports::listOutputs();
    for (size_t i = 0; i < ports.size(); ++i) {
        if (ports[i].api == RtMidi::UNIX_JACK && ports[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

class PlayerOnJack : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp skips the test body, so no test runs against a server that did
        // not start.
        ASSERT_TRUE(server.ready()) << "jackd with the dummy driver did not come up";
        sound = std::make_unique<JackListener>("PlayerSound");
        ASSERT_TRUE(sound->open());
        device = JackOutputNumber(sound->portName());
        ASSERT_GE(device, 0) << sound->portName() << " is not in the output list";
    }

    JackServer server{"tunemate-player"};
    // Created in SetUp, and only after the server is checked, which is why it is held by pointer
    // rather than built as a member.
    std::unique_ptr<JackListener> sound;  // once the server is up
    JackListener& listener() { return *sound; }
    ScratchFolder folder{"player_jack"};
    int device = -1;
};

TEST_F(PlayerOnJack, TheNotesOfAFileReachTheChosenPort) {
    ASSERT_TRUE(WriteBinaryFile("Two.mid", TwoNotes()));
    FluidSequencer sequencer;
    std::string error;
    ASSERT_TRUE(sequencer.open("Two.mid", device, error)) << error;
    EXPECT_EQ(sequencer.length(), 96);
    EXPECT_EQ(sequencer.durationMs(), 500);
    ASSERT_TRUE(sequencer.play(error)) << error;
    EXPECT_TRUE(sequencer.playing());

    // Each hears call waits up to 3 s. They list the expected sequence: the program change, then
    // each note's on and its off with velocity 0.
    EXPECT_TRUE(listener().hears({0xC2, 0}, 3s));
    EXPECT_TRUE(listener().hears({0x92, 60, 100}, 3s));
    EXPECT_TRUE(listener().hears({0x82, 60, 0}, 3s));
    EXPECT_TRUE(listener().hears({0x92, 64, 90}, 3s));
    EXPECT_TRUE(listener().hears({0x82, 64, 0}, 3s));
    EXPECT_TRUE(EndsWithin(sequencer, 3s));
    // After playing to the end, the position rests on the last tick, 96.
    EXPECT_EQ(sequencer.position(), sequencer.length());
    sequencer.close();
    // Closing empties the sequencer, so its length reads 0.
    EXPECT_EQ(sequencer.length(), 0);
}

TEST_F(PlayerOnJack, StopEndsTheNotesThatSound) {
    ASSERT_TRUE(WriteBinaryFile("Long.mid", LongNote()));
    FluidSequencer sequencer;
    std::string error;
    ASSERT_TRUE(sequencer.open("Long.mid", device, error)) << error;
    ASSERT_TRUE(sequencer.play(error)) << error;
    ASSERT_TRUE(listener().hears({0x90, 67, 80}, 3s));
    EXPECT_TRUE(sequencer.playing());
    // The position is taken while the ten-second note sounds, so it must be below the length.
    const int64_t at = sequencer.position();
    EXPECT_LT(at, sequencer.length());

    // Stop must silence the held key with a note-off, and then send controller 123, All Notes Off,
    // on each of the 16 channels.
    sequencer.stop();
    EXPECT_FALSE(sequencer.playing());
    EXPECT_TRUE(listener().hears({0x80, 67, 0}, 3s));
    for (unsigned char channel = 0; channel < 16; ++channel) {
        EXPECT_TRUE(listener().hears({static_cast<unsigned char>(0xB0 | channel), 123, 0}, 3s))
            << "channel " << int(channel);
    }
    // Stop does not rewind: the position is no earlier than it was before stopping.
    EXPECT_GE(sequencer.position(), at);
}

TEST(FluidSequencer, TheBuiltInSynthesiserPlaysAFileToItsEnd) {
    ScratchFolder folder("player_synth");
    ASSERT_TRUE(WriteBinaryFile("Two.mid", TwoNotes()));
    FluidSequencer sequencer;
    std::string error;
    // Device -1 sends the file to the built-in synthesiser instead of a port.
    ASSERT_TRUE(sequencer.open("Two.mid", -1, error)) << error;
    ASSERT_TRUE(sequencer.play(error)) << error;
    EXPECT_TRUE(sequencer.playing());
    // The file is 500 ms long, and 1500 ms leaves room for start-up delay.
    EXPECT_TRUE(EndsWithin(sequencer, 1500ms));
    EXPECT_EQ(sequencer.position(), 96);

    // Played again from its start.
    ASSERT_TRUE(sequencer.play(error)) << error;
    EXPECT_TRUE(sequencer.playing());
    sequencer.stop();
    EXPECT_FALSE(sequencer.playing());
}

TEST(FluidSequencer, FilesThatAreNoStandardMidiFilesAreRefusedWithAReason) {
    ScratchFolder folder("player_refused");
    std::vector<uint8_t> cut = TwoNotes();
    // Keeps only the first half of a valid file, so the data is cut off partway.
    cut.resize(cut.size() / 2);
    std::vector<uint8_t> noise(4096);
    // Filler bytes from a fixed formula, then the four-byte "MThd" tag, so only the header tag
    // looks right.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 >> 3);
    noise[0] = 'M', noise[1] = 'T', noise[2] = 'h', noise[3] = 'd';
    ASSERT_TRUE(WriteBinaryFile("Cut.mid", cut));
    ASSERT_TRUE(WriteBinaryFile("Noise.mid", noise));
    // A directory with a .mid name, and Missing.mid is never written, so four different open
    // failures are tried.
    fs::create_directory("Folder.mid");

    FluidSequencer sequencer;
    for (const char* name : {"Cut.mid", "Noise.mid", "Folder.mid", "Missing.mid"}) {
        std::string error;
        EXPECT_FALSE(sequencer.open(name, -1, error)) << name;
        // Each error message must contain the file name it refers to.
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_EQ(sequencer.length(), 0);
        // A refused open leaves nothing to play, so play fails too.
        EXPECT_FALSE(sequencer.play(error));
        EXPECT_FALSE(sequencer.playing());
    }
}

TEST(FluidSequencer, TheGlissandoPlaysThroughTheRealPlayerAndEnds) {
    ScratchFolder folder("player_glissando");
    ASSERT_TRUE(WriteBinaryFile("Glisup.mid", TwoNotes()));
    RecordingEngine engine;
    ProgramState state{engine};
    RecordingDialogs dialogs;
    FluidSequencer sequencer;
    MidiPlayer player{state, dialogs, sequencer};
    SystemTickClock clock;
    const uint64_t start = clock.tickCountMs();
    // The call returns only after playback: at least 400 ms for the 500 ms file. It must also
    // finish within the file's length plus kGlissandoSpareMs plus 500 ms of slack.
    player.Glissando(GlissandoKind::kStart, clock);
    const uint64_t took = clock.tickCountMs() - start;
    EXPECT_GE(took, 400u);
    EXPECT_LE(took, 500u + kGlissandoSpareMs + 500u);
    // By the time Glissando returns, the sequencer has stopped, and no error box was shown.
    EXPECT_FALSE(sequencer.playing());
    EXPECT_TRUE(dialogs.log.empty());
}

}  // namespace
}  // namespace tunemate::testing
