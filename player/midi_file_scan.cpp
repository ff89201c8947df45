/*
 * Checks a standard MIDI file's bytes before it is played and measures it. The header is checked
 * first, then each chunk is walked, and each MTrk chunk is scanned event by event through a Reader
 * confined to that chunk. Tempo changes from all tracks go into one map keyed by tick, and the
 * longest track's end becomes the length. DurationMs then turns that length into milliseconds
 * using the tempo map. Chunks with other ids are skipped.
 */
#include "player/midi_file_scan.h"

#include <algorithm>
#include <map>

namespace tunemate {

namespace {

// Used for the stretch before the first tempo change, and throughout when the file sets no tempo.
constexpr uint32_t kDefaultTempo = 500000;  // microseconds a quarter note: 120 a minute

// A cursor over bytes [begin, end) of a vector it holds by reference. Every read checks the end,
// so an event cannot run into the next chunk.
class Reader {
  public:
    Reader(const std::vector<uint8_t>& bytes, size_t begin, size_t end)
        : bytes_(bytes), at_(begin), end_(end) {}
    bool done() const { return at_ >= end_; }
    size_t left() const { return end_ - at_; }
    bool byte(uint8_t& b) {
        if (done()) return false;
        b = bytes_[at_++];
        return true;
    }
    bool peek(uint8_t& b) const {
        if (done()) return false;
        b = bytes_[at_];
        return true;
    }
    // A variable-length quantity: at most four bytes.
    bool quantity(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!byte(b)) return false;
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool skip(size_t n) {
        if (n > left()) return false;
        at_ += n;
        return true;
    }
    size_t at() const { return at_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    const std::vector<uint8_t>& bytes_;
    size_t at_, end_;
};

// The caller guarantees that `count` bytes lie within `b`: 0x01 0xE0 gives 480.
uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | b[at + i];
    return v;
}

// The data bytes a channel message of `status` carries.
int DataBytes(uint8_t status) {
    const uint8_t type = status & 0xF0;
    return type == 0xC0 || type == 0xD0 ? 1 : 2;
}

// Reads one track's events; adds its tempo changes to `tempi` and returns its end tick.
bool ScanTrack(Reader& in, std::map<int64_t, uint32_t>& tempi, int64_t& endTick, std::string& why) {
    int64_t tick = 0;
    uint8_t running = 0;
    while (!in.done()) {
        uint32_t delta;
        if (!in.quantity(delta)) return why = "a time in a track is broken", false;
        tick += delta;
        uint8_t status;
        // Only peeked: under running status this byte is the first data byte, which the data loop
        // below must still read.
        if (!in.peek(status)) return why = "a track ends inside an event", false;
        if (status & 0x80) {
            in.byte(status);
        } else if (running) {
            status = running;
        } else {
            return why = "a track has data without a status", false;
        }
        if (status == 0xFF) {
            uint8_t type;
            uint32_t length;
            // The length is checked against what is left here, so the skip below cannot fail.
            if (!in.byte(type) || !in.quantity(length) || length > in.left()) {
                return why = "a meta event runs past its track", false;
            }
            const size_t data = in.at();
            in.skip(length);
            if (type == 0x51 && length == 3) {
                const std::vector<uint8_t>& b = in.bytes();
                const uint32_t tempo = BigEndian(b, data, 3);
                // A zero tempo is dropped. A later tempo at the same tick, from any track,
                // replaces an earlier one.
                if (tempo > 0) tempi[tick] = tempo;
            }
            // Bytes after the end of track are not read, and the track ends at this event's tick.
            if (type == 0x2F) break;  // end of track
            // After a meta or system exclusive event, data without a status byte is refused.
            running = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            uint32_t length;
            if (!in.quantity(length) || !in.skip(length)) {
                return why = "a system exclusive message runs past its track", false;
            }
            running = 0;
        } else if (status >= 0xF0) {
            // System common and real-time statuses (0xF1 to 0xFE, except 0xFF) are refused here.
            return why = "a track holds a message no MIDI file may hold", false;
        } else {
            for (int i = 0; i < DataBytes(status); ++i) {
                uint8_t data;
                if (!in.byte(data)) return why = "a track ends inside an event", false;
                if (data & 0x80) return why = "a message has a broken data byte", false;
            }
            running = status;
        }
    }
    endTick = tick;
    return true;
}

// Example: 480 ticks per quarter, end at 960, tempo 250000 from tick 480. That gives
// 480*500000/480 + 480*250000/480 = 750000 µs, which is 750 ms. Changes at or after the end are
// ignored.
int64_t DurationMs(const std::map<int64_t, uint32_t>& tempi, int64_t endTick, int ticksPerQuarter) {
    // Microseconds = sum over the stretches of one tempo of ticks * tempo / division.
    long double us = 0;
    int64_t from = 0;
    uint32_t tempo = kDefaultTempo;
    for (const auto& [tick, next] : tempi) {
        if (tick >= endTick) break;
        us += static_cast<long double>(tick - from) * tempo / ticksPerQuarter;
        from = tick;
        tempo = next;
    }
    us += static_cast<long double>(endTick - from) * tempo / ticksPerQuarter;
    // Truncated to whole milliseconds.
    return static_cast<int64_t>(us / 1000);
}

}  // namespace

bool ScanMidiFile(const std::vector<uint8_t>& b, MidiFileFacts& facts, std::string& why) {
    facts = {};
    // Tested first, so the extra byte that ReadFile reads past the limit makes the file fail here.
    if (b.size() > kMaxMidiFileBytes) return why = "it is too large for a MIDI file", false;
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") {
        return why = "it is not a standard MIDI file", false;
    }
    const uint32_t headerLength = BigEndian(b, 4, 4);
    // A header longer than six bytes is allowed; its extra bytes are skipped when the tracks start
    // at 8 + headerLength.
    if (headerLength < 6 || headerLength > b.size() - 8) {
        return why = "its header is broken", false;
    }
    facts.format = static_cast<int>(BigEndian(b, 8, 2));
    facts.tracks = static_cast<int>(BigEndian(b, 10, 2));
    const uint32_t division = BigEndian(b, 12, 2);
    if (facts.format > 1) return why = "only MIDI files of format 0 and 1 can be played", false;
    if (facts.tracks == 0) return why = "it holds no track", false;
    if (facts.tracks > kMaxMidiFileTracks)
        return why = "it holds more tracks than can be played", false;
    if (division & 0x8000)
        return why = "it counts time in SMPTE frames, which is not played", false;
    if (division == 0) return why = "its header is broken", false;
    facts.ticksPerQuarter = static_cast<int>(division);

    std::map<int64_t, uint32_t> tempi;
    size_t at = 8 + headerLength;
    int found = 0;
    // Only MTrk chunks count towards `tracks`; chunks with other ids are stepped over by their
    // length.
    while (found < facts.tracks) {
        if (b.size() - at < 8) return why = "it ends before all its tracks", false;
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const uint32_t length = BigEndian(b, at + 4, 4);
        at += 8;
        if (length > b.size() - at) return why = "a track runs past the end of the file", false;
        if (id == "MTrk") {
            Reader track(b, at, at + length);
            int64_t end = 0;
            if (!ScanTrack(track, tempi, end, why)) return false;
            facts.lengthTicks = std::max(facts.lengthTicks, end);
            ++found;
        }
        at += length;
    }
    facts.durationMs = DurationMs(tempi, facts.lengthTicks, facts.ticksPerQuarter);
    return true;
}

}  // namespace tunemate
