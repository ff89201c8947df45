// One outgoing MIDI channel message, and the translation of the program's short messages
// (kind = status - 0x80, two data words) into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace beatlink {

struct MidiMessage {
    uint8_t status = 0;  // 0x80..0xEF
    uint8_t data1 = 0;
    uint8_t data2 = 0;  // 0 for the two-byte messages

    // Bytes on the wire: 2 for program change and channel pressure, else 3.
    size_t size() const;
};

namespace midi {
constexpr uint8_t kNoteOff = 0x80;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kPan = 10;
constexpr uint8_t kSustain = 64;
constexpr uint8_t kAllSoundOff = 120;
constexpr uint8_t kResetAllControllers = 121;
constexpr uint8_t kAllNotesOff = 123;

inline MidiMessage noteOn(int channel, int key, int velocity) {
    return {static_cast<uint8_t>(kNoteOn | channel), static_cast<uint8_t>(key),
            static_cast<uint8_t>(velocity)};
}
inline MidiMessage noteOff(int channel, int key) {
    return {static_cast<uint8_t>(kNoteOff | channel), static_cast<uint8_t>(key), 0};
}
inline MidiMessage control(int channel, int controller, int value) {
    return {static_cast<uint8_t>(kControlChange | channel), static_cast<uint8_t>(controller),
            static_cast<uint8_t>(value)};
}
}  // namespace midi

// A data value brought into 0..127.
inline uint8_t clampData(int32_t value) {
    return static_cast<uint8_t>(value < 0 ? 0 : value > 127 ? 127 : value);
}

// The message for a channel kind 0x00..0x6F. Magnitudes (velocity, controller value,
// pressure, bend) are clamped to 0..127; a note, controller or program number outside
// 0..127 drops the message, as does any kind outside that range (nullopt).
std::optional<MidiMessage> channelMessage(int32_t kind, int32_t data1, int32_t data2);

// The control codes of the reset run.
enum class ResetCode { kResetControllers, kSystemReset, kAllNotesOff, kAllSoundOff };
std::optional<ResetCode> resetCode(int32_t kind);

}  // namespace beatlink
