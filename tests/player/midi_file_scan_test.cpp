// The check every MIDI file passes before the player is given it: what it lets through, what
// it refuses and why, and the length and time it finds.
#include "player/midi_file_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/midi_file_writer.h"

namespace tunemate::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds a 14-byte MThd header chunk with a fixed length of 6. The format and track count are
// written big-endian with a zero high byte, so each must stay below 256. The division is split
// into its two bytes, so 0xE728 becomes 0xE7, 0x28 and keeps its high bit set.
Bytes Header(int format, int tracks, int division) {
    return {'M',
            'T',
            'h',
            'd',
            0,
            0,
            0,
            6,
            0,
            static_cast<uint8_t>(format),
            0,
            static_cast<uint8_t>(tracks),
            static_cast<uint8_t>(division >> 8),
            static_cast<uint8_t>(division & 0xFF)};
}

// Wraps the events in an MTrk chunk. Only the low two bytes of the four-byte length are filled, so
// the events must stay under 65536 bytes.
Bytes Track(const Bytes& events) {
    Bytes b{'M',
            'T',
            'r',
            'k',
            0,
            0,
            static_cast<uint8_t>(events.size() >> 8),
            static_cast<uint8_t>(events.size() & 0xFF)};
    b.insert(b.end(), events.begin(), events.end());
    return b;
}

// Concatenates the chunks in the order given, so a test can put an unknown chunk between tracks.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The first `size` bytes of `bytes`; negative: all but the last -size.
Bytes Cut(const Bytes& bytes, long size) {
    // For example, a size of -3 on a 30-byte file keeps 27 bytes. Nothing checks that `keep` lies
    // within the vector's size.
    const long keep = size >= 0 ? size : static_cast<long>(bytes.size()) + size;
    return Bytes(bytes.begin(), bytes.begin() + keep);
}

// One note of 480 ticks: a note-on for key 60 at delta 0, then after the two-byte time 0x83 0x60
// (3 × 128 + 96 = 480) a note-off, then the end-of-track meta event, 13 bytes in all.
const Bytes kNote{0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};

TEST(MidiFileScan, RefusesWhatThePlayerCannotPlayAndSaysWhy) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* why;
    };
    // Each case breaks exactly one thing. The expected reason only has to appear somewhere inside
    // the returned message.
    const Case cases[] = {
        {"empty", {}, "it is not a standard MIDI file"},
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'},
         "it is not a standard MIDI file"},
        {"header alone, cut", Cut(Header(0, 1, 96), 10), "it is not a standard MIDI file"},
        {"format 2", Join({Header(2, 1, 96), Track(kNote)}), "only MIDI files of format 0 and 1"},
        {"SMPTE time", Join({Header(0, 1, 0xE728), Track(kNote)}), "SMPTE"},
        {"no track", Header(1, 0, 96), "it holds no track"},
        {"division 0", Join({Header(0, 1, 0), Track(kNote)}), "its header is broken"},
        {"fewer tracks than told", Join({Header(1, 2, 96), Track(kNote)}),
         "it ends before all its tracks"},
        {"track longer than the file", Cut(Join({Header(0, 1, 96), Track(kNote)}), -3),
         "a track runs past the end of the file"},
        {"data without a status", Join({Header(0, 1, 96), Track({0x00, 60, 100})}),
         "a track has data without a status"},
        {"meta longer than its track",
         Join({Header(0, 1, 96), Track({0x00, 0xFF, 0x01, 0x40, 'a'})}),
         "a meta event runs past its track"},
        {"time of five bytes",
         Join({Header(0, 1, 96), Track({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 1})}),
         "a time in a track is broken"},
        {"note cut short", Join({Header(0, 1, 96), Track({0x00, 0x90, 60})}),
         "a track ends inside an event"},
        {"status where data belongs", Join({Header(0, 1, 96), Track({0x00, 0x90, 60, 0x90})}),
         "a message has a broken data byte"},
        {"real-time byte in a track", Join({Header(0, 1, 96), Track({0x00, 0xF8})}),
         "a track holds a message no MIDI file may hold"},
    };
    for (const Case& c : cases) {
        MidiFileFacts facts;
        std::string why;
        // Streaming `c.what` names the failing case in the test output.
        EXPECT_FALSE(ScanMidiFile(c.bytes, facts, why)) << c.what;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
}

TEST(MidiFileScan, FindsTheLengthOfTheLongestTrackAndItsTimeWithTheTempoChanges) {
    // Format 1: a tempo track (120 a minute, then 60 from the second beat) and a note track
    // running status, unknown chunks between, four beats long at 96 ticks a beat.
    const Bytes tempo = Track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500000
                               0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // 1000000 at 96
                               0x00, 0xFF, 0x2F, 0x00});
    // The second event has no status byte, so it reuses 0x90 with velocity 0. Its time 0x82 0x40
    // is 2 × 128 + 64 = 320 ticks; adding 32 twice gives 352 and then 384.
    const Bytes notes = Track({0x00, 0x90, 60, 100, 0x82, 0x40, 60, 0,  // running status, 320
                               0x20, 0xF0, 0x02, 0x7E, 0xF7,            // system exclusive, 352
                               0x20, 0xFF, 0x2F, 0x00});                // end at 384
    // An unknown chunk of two data bytes. The scan must skip it by its length and not count it,
    // which is why the track count stays 2.
    const Bytes junk{'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2};
    MidiFileFacts facts;
    std::string why;
    // ASSERT stops the test here, so the checks below never read facts from a failed scan.
    ASSERT_TRUE(ScanMidiFile(Join({Header(1, 2, 96), tempo, junk, notes}), facts, why)) << why;
    EXPECT_EQ(facts.format, 1);
    EXPECT_EQ(facts.tracks, 2);
    EXPECT_EQ(facts.lengthTicks, 384);
    // The tempo change comes at tick 96, one beat in. That beat lasts 500 ms at 500000 µs, and the
    // three beats up to tick 384 last 1000 ms each.
    EXPECT_EQ(facts.durationMs, 500 + 3 * 1000);

    // The program's own writer makes files that pass.
    MidiFileTrack track;
    // 250000 µs a quarter at 480 ticks a quarter: the 960-tick note is two quarters, so 500 ms.
    track.tempo(0, 250000);
    track.note(0, 960, 3, 72, 90);
    ASSERT_TRUE(ScanMidiFile(EncodeMidiFile(track, 480), facts, why)) << why;
    EXPECT_EQ(facts.lengthTicks, 960);
    EXPECT_EQ(facts.durationMs, 500);
}

}  // namespace
}  // namespace tunemate::testing
