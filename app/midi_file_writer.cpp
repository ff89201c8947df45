/*
 * Builds the bytes of a standard MIDI file and saves them. The MidiFileTrack methods append events
 * stamped with absolute ticks, in any order. EncodeMidiFile sorts a copy of them by time, turns
 * the gaps into variable-length delta times and wraps them in the header and track chunks.
 * WriteBinaryFile writes the result to disk.
 */
#include "app/midi_file_writer.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tunemate {

namespace {

// Clamping keeps the high bit clear, as a data byte needs: a key of 130 becomes 127.
uint8_t DataByte(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 127));
}

// kind fills the high nibble and the clamped channel the low one: kind 0x90 on channel 9 gives
// 0x99.
uint8_t Status(int kind, int channel) {
    return static_cast<uint8_t>(kind | (std::clamp(channel, 0, 15)));
}

// Seven bits per byte, most significant group first, with the high bit set on all but the last:
// 200 gives the groups 0x48 and 0x01, written as 0x81 0x48.
void PutVariableLength(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0 && count < 5);
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(groups[i] | (i > 0 ? 0x80 : 0)));
    }
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Note-offs (and note-ons of velocity 0) first at a tick, so a key struck again at the
// moment it ends sounds again.
bool IsRelease(const MidiFileEvent& e) {
    // Program changes and meta events have other lengths, so they never count as releases.
    if (e.bytes.size() != 3) return false;
    const uint8_t kind = e.bytes[0] & 0xF0;
    return kind == 0x80 || (kind == 0x90 && e.bytes[2] == 0);
}

}  // namespace

void MidiFileTrack::note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
    events_.push_back({tick, {Status(0x90, channel), DataByte(key), DataByte(velocity)}});
    // The release is a note-off with velocity 0 at tick plus length.
    events_.push_back({tick + length, {Status(0x80, channel), DataByte(key), 0}});
}

void MidiFileTrack::program(uint32_t tick, int channel, int program) {
    events_.push_back({tick, {Status(0xC0, channel), DataByte(program)}});
}

void MidiFileTrack::control(uint32_t tick, int channel, int controller, int value) {
    events_.push_back({tick, {Status(0xB0, channel), DataByte(controller), DataByte(value)}});
}

void MidiFileTrack::tempo(uint32_t tick, uint32_t microsecondsPerQuarter) {
    // The tempo goes out as three big-endian bytes: 500000 is 0x07A120, written 07 A1 20.
    events_.push_back({tick,
                       {0xFF, 0x51, 0x03, static_cast<uint8_t>(microsecondsPerQuarter >> 16),
                        static_cast<uint8_t>(microsecondsPerQuarter >> 8),
                        static_cast<uint8_t>(microsecondsPerQuarter)}});
}

void MidiFileTrack::timeSignature(uint32_t tick, int beatsPerBar, int beatUnit) {
    uint8_t power = 0;
    while ((1 << power) < beatUnit && power < 7) ++power;
    events_.push_back({tick, {0xFF, 0x58, 0x04, DataByte(beatsPerBar), power, 24, 8}});
}

void MidiFileTrack::trackName(uint32_t tick, const std::string& name) {
    MidiFileEvent e{tick, {0xFF, 0x03}};
    // Capping the name at 127 characters lets its length fit in the single length byte.
    const std::string text = name.substr(0, 127);
    e.bytes.push_back(static_cast<uint8_t>(text.size()));
    e.bytes.insert(e.bytes.end(), text.begin(), text.end());
    events_.push_back(std::move(e));
}

std::vector<uint8_t> EncodeMidiFile(const MidiFileTrack& track, uint16_t ticksPerQuarter) {
    std::vector<MidiFileEvent> events = track.events();
    // A stable sort keeps events that share a tick in the order they were added; only the releases
    // move ahead.
    std::stable_sort(events.begin(), events.end(),
                     [](const MidiFileEvent& a, const MidiFileEvent& b) {
                         if (a.tick != b.tick) return a.tick < b.tick;
                         return IsRelease(a) && !IsRelease(b);
                     });

    std::vector<uint8_t> body;
    uint32_t last = 0;
    for (const MidiFileEvent& e : events) {
        // Deltas are measured from the previous event; after sorting the ticks never go down, so
        // the subtraction cannot wrap.
        PutVariableLength(body, e.tick - last);
        last = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // End-of-track meta event, zero ticks after the last event.
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});

    std::vector<uint8_t> file{'M', 'T', 'h', 'd'};
    PutBigEndian(file, 6, 4);
    PutBigEndian(file, 0, 2);  // format 0
    PutBigEndian(file, 1, 2);  // one track
    PutBigEndian(file, ticksPerQuarter, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The chunk length can be written only once the whole body is built.
    PutBigEndian(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

bool WriteBinaryFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) return false;
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    // The close result is checked because buffered bytes can still fail to reach the file on
    // close.
    const bool closed = std::fclose(file) == 0;
    return written == bytes.size() && closed;
}

}  // namespace tunemate
