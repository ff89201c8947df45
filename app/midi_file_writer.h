// Standard MIDI files (format 0, one track) built from timed messages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tunemate {

// One message at a time in ticks: a channel message (status 0x80..0xEF with its data bytes)
// or a meta event (0xFF, type, data).
struct MidiFileEvent {
    uint32_t tick = 0;
    std::vector<uint8_t> bytes;
};

class MidiFileTrack {
  public:
    void note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
    void program(uint32_t tick, int channel, int program);
    void control(uint32_t tick, int channel, int controller, int value);
    void tempo(uint32_t tick, uint32_t microsecondsPerQuarter);
    void timeSignature(uint32_t tick, int beatsPerBar, int beatUnit);
    void trackName(uint32_t tick, const std::string& name);

    const std::vector<MidiFileEvent>& events() const { return events_; }

  private:
    std::vector<MidiFileEvent> events_;
};

// The bytes of a format 0 file: "MThd", then one "MTrk" with the events in time order (a
// note-off before a note-on at the same tick, otherwise in the order added) and the end of
// track. Keys and velocities are kept within 0..127.
std::vector<uint8_t> EncodeMidiFile(const MidiFileTrack& track, uint16_t ticksPerQuarter);

// Writes the bytes to `path`; false when the file cannot be written completely.
bool WriteBinaryFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace tunemate
