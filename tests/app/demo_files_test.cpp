// The home folder tool's files, read back with a small standard MIDI file reader.
#include "app/demo_files.h"
#include "drums/drum_edit.h"
#include "support/recording_engine.h"
#include "support/null_views.h"
#include "files/mate_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/midi_file_writer.h"
#include "shell_fakes.h"

namespace tunemate::testing {
namespace {

namespace fs = std::filesystem;

// One channel message as the reader saw it, with its tick counted from the start of the track.
// data2 is zero for the kinds that carry only one data byte.
struct ReadEvent {
    uint32_t tick;
    uint8_t status, data1, data2;
};

// The result of Parse. ok is set only when a whole track ending in End of Track was read;
// otherwise error names the first check that failed. Meta events are skipped and never kept.
struct ReadFile {
    bool ok = false;
    std::string error;
    uint16_t format = 0, tracks = 0, division = 0;
    std::vector<ReadEvent> events;  // channel messages only
    bool endOfTrack = false;
};

// Reads `bytes` bytes from `at`, most significant first; for example 00 00 00 06 gives 6. The
// caller must make sure at + bytes stays within b.
uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
    return v;
}

// A reader that trusts nothing: every length is checked against the bytes there are.
ReadFile Parse(const std::vector<uint8_t>& b) {
    ReadFile f;
    auto fail = [&](const char* why) {
        f.error = why;
        return f;
    };
    // 22 bytes is the least a one-track file can hold: the 14-byte MThd chunk plus the 8-byte head
    // of the MTrk chunk.
    if (b.size() < 22 || std::string(b.begin(), b.begin() + 4) != "MThd") return fail("header");
    if (BigEndian(b, 4, 4) != 6) return fail("header length");
    f.format = static_cast<uint16_t>(BigEndian(b, 8, 2));
    f.tracks = static_cast<uint16_t>(BigEndian(b, 10, 2));
    f.division = static_cast<uint16_t>(BigEndian(b, 12, 2));
    // Only one track is read. Its stated length must reach exactly to the end of the bytes, so a
    // second track or any trailing byte fails the parse.
    if (std::string(b.begin() + 14, b.begin() + 18) != "MTrk") return fail("track");
    const size_t length = BigEndian(b, 18, 4);
    if (22 + length != b.size()) return fail("track length");
    size_t at = 22;
    uint32_t tick = 0;
    while (at < b.size()) {
        uint32_t delta = 0;
        // A variable-length delta has seven bits per byte, with the high bit set on every byte but
        // the last. For example 0x81 0x00 gives 128. A fifth byte, or running off the end, fails.
        for (int i = 0;; ++i) {
            if (at >= b.size() || i == 4) return fail("delta");
            delta = (delta << 7) | (b[at] & 0x7F);
            if ((b[at++] & 0x80) == 0) break;
        }
        tick += delta;
        if (at >= b.size()) return fail("event");
        const uint8_t status = b[at++];
        if (status == 0xFF) {
            // A meta event is its type byte, a length taken as a single byte, then that many
            // bytes, which are skipped.
            if (at + 2 > b.size()) return fail("meta");
            const uint8_t type = b[at++];
            const uint8_t size = b[at++];
            if (at + size > b.size()) return fail("meta size");
            at += size;
            if (type == 0x2F) {
                f.endOfTrack = true;
                // End of Track must be the very last bytes.
                if (at != b.size()) return fail("bytes after the end of track");
            }
            continue;
        }
        // A byte below 0x80 is taken as a failure here, so running status is not accepted; system
        // messages from 0xF0 up also fail.
        if (status < 0x80 || status >= 0xF0) return fail("status");
        // Program change (0xCn) and channel pressure (0xDn) carry one data byte; every other
        // channel message carries two.
        const int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        if (at + dataBytes > b.size()) return fail("data");
        ReadEvent e{tick, status, b[at], dataBytes == 2 ? b[at + 1] : uint8_t{0}};
        if (e.data1 > 127 || e.data2 > 127) return fail("data byte");
        at += dataBytes;
        f.events.push_back(e);
    }
    // Running out of bytes without an End of Track fails, even when every event before it parsed.
    f.ok = f.endOfTrack;
    if (!f.ok) f.error = "no end of track";
    return f;
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys struck, in order, and whether every key struck is let go again.
std::vector<int> Strikes(const ReadFile& f, bool& allReleased) {
    std::vector<int> keys;
    // Counts strikes minus releases for each channel and key pair. A note-on with velocity 0
    // counts as a release. A release with no strike leaves -1, so allReleased comes out false.
    std::map<std::pair<int, int>, int> held;
    for (const ReadEvent& e : f.events) {
        const int kind = e.status & 0xF0, channel = e.status & 0x0F;
        if (kind == 0x90 && e.data2 > 0) {
            keys.push_back(e.data1);
            ++held[{channel, e.data1}];
        } else if (kind == 0x80 || (kind == 0x90 && e.data2 == 0)) {
            --held[{channel, e.data1}];
        }
    }
    allReleased =
        std::all_of(held.begin(), held.end(), [](const auto& h) { return h.second == 0; });
    return keys;
}

TEST(DemoFiles, GlissandiRunUpAndDownAndEndCleanly) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool upwards;
    };
    for (const Case& c : {Case{GlissandoUpFile(), true}, Case{GlissandoDownFile(), false}}) {
        const ReadFile f = Parse(c.bytes);
        ASSERT_TRUE(f.ok) << f.error;
        EXPECT_EQ(f.format, 0);
        EXPECT_EQ(f.tracks, 1);
        bool released = false;
        const std::vector<int> keys = Strikes(f, released);
        EXPECT_TRUE(released);
        ASSERT_GE(keys.size(), 8u);
        // Each strike must lie strictly above the one before it on the way up, and strictly below
        // it on the way down.
        for (size_t i = 1; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i] > keys[i - 1], c.upwards) << i;
        }
        // A quick run: the whole of it within two seconds at the file's tempo of 120.
        const double seconds = f.events.back().tick / static_cast<double>(f.division) * 0.5;
        EXPECT_LT(seconds, 2.0);
    }
}

TEST(DemoFiles, SongsAreWholeFilesWithEveryNoteEnded) {
    const std::vector<DemoSong> songs = DemoSongs();
    ASSERT_GE(songs.size(), 2u);
    for (const DemoSong& song : songs) {
        const ReadFile f = Parse(song.bytes);
        ASSERT_TRUE(f.ok) << song.fileName << ": " << f.error;
        bool released = false;
        EXPECT_GT(Strikes(f, released).size(), 50u) << song.fileName;
        EXPECT_TRUE(released) << song.fileName;
        // Ticks never run backwards across the track.
        for (size_t i = 1; i < f.events.size(); ++i) {
            ASSERT_LE(f.events[i - 1].tick, f.events[i].tick) << song.fileName;
        }
    }
}

TEST(DemoFiles, MakesTheFoldersAndLeavesExistingFilesAlone) {
    ScratchFolder folder("demo_files");
    const fs::path home = folder.path() / "Home";
    fs::create_directories(home / "MidiFile");
    // A file already at one demo song's name must keep its own bytes.
    std::ofstream(home / "MidiFile" / "DemoWaltz.mid") << "mine";

    const DemoFilesResult result = MakeDemoFiles(home);

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(fs::is_directory(home / "MateFile"));
    EXPECT_EQ(Load(home / "Glisup.mid"), GlissandoUpFile());
    EXPECT_EQ(Load(home / "Glisdn.mid"), GlissandoDownFile());
    EXPECT_EQ(Load(home / "MidiFile" / "DemoWaltz.mid"),
              (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_TRUE(Parse(Load(home / "MidiFile" / "DemoBoogie.mid")).ok);
    // written counts the two glissandi, every demo song except the one left in place, and every
    // demo Mate file.
    EXPECT_EQ(result.written.size(), 2 + DemoSongs().size() - 1 + DemoMateFiles().size());
}

// Every demo accompaniment reads whole and saves back to the same bytes.
TEST(DemoFiles, DemoMateFilesReadWholeAndSaveTheSame) {
    ASSERT_FALSE(DemoMateFiles().empty());
    for (const DemoSong& demo : DemoMateFiles()) {
        testing::RecordingEngine engine;
        ProgramState state(engine);
        testing::NullDrumView drumView;
        DrumEditor drums(state, drumView);
        testing::NullMateFileView view;
        // Reading then writing must give back exactly the demo's bytes, so nothing in the format
        // is dropped or reordered.
        const MateReadResult read = ReadMateFile(demo.bytes, state, drums, view);
        EXPECT_TRUE(read.complete) << demo.fileName;
        EXPECT_EQ(WriteMateFile(state).bytes, demo.bytes) << demo.fileName;
        int hits = 0;
        // At least one drum grid cell above zero shows the drums were read in, not left blank.
        for (const auto& step : state.drums.DrumGrid) {
            for (int32_t v : step) hits += v > 0;
        }
        EXPECT_GT(hits, 0) << demo.fileName;
    }
}

TEST(DemoFiles, ReportsAHomeThatCannotBeMade) {
    ScratchFolder folder("demo_files_blocked");
    // A regular file sits where the home folder should go, so making the folders must fail and
    // report why.
    std::ofstream(folder.path() / "NotAFolder") << "x";

    const DemoFilesResult result = MakeDemoFiles(folder.path() / "NotAFolder");

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

TEST(MidiFileWriter, ReleasesComeFirstAtATickAndLongDeltasSurvive) {
    MidiFileTrack track;
    track.note(0, 96, 0, 60, 100);
    track.note(96, 96, 0, 60, 90);        // struck again as the first one ends
    // Its delta from the previous release at tick 192 is 299808, which takes three variable-length
    // bytes.
    track.note(300000, 10, 3, 200, 300);  // far on; out-of-range key and velocity kept in range

    const ReadFile f = Parse(EncodeMidiFile(track, 96));

    ASSERT_TRUE(f.ok) << f.error;
    // Three notes make six events: on 0, off 96, on 96, off 192, on 300000, off 300010.
    ASSERT_EQ(f.events.size(), 6u);
    EXPECT_EQ(f.events[1].tick, 96u);
    // At tick 96 the first note's release comes before the second strike, so the key is never left
    // held.
    EXPECT_EQ(f.events[1].status, 0x80);
    EXPECT_EQ(f.events[2].status, 0x90);
    EXPECT_EQ(f.events[4].tick, 300000u);
    // Channel 3 gives status 0x93, and key 200 and velocity 300 are both held to 127.
    EXPECT_EQ(f.events[4].status, 0x93);
    EXPECT_EQ(f.events[4].data1, 127);
    EXPECT_EQ(f.events[4].data2, 127);
}

}  // namespace
}  // namespace tunemate::testing
