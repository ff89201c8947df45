/*
 * Builds outgoing channel messages from the program's message kinds and maps four kinds to reset
 * codes.
 */
#include "beatlink/midi_message.h"

namespace beatlink {

size_t MidiMessage::size() const {
    const uint8_t type = status & 0xF0;
    // Status 0xC3 (program change) gives 2 bytes, and 0x93 (note on) gives 3.
    return type == 0xC0 || type == 0xD0 ? 2 : 3;
}

std::optional<MidiMessage> channelMessage(int32_t kind, int32_t data1, int32_t data2) {
    // The kind is the status less 0x80: kind 0x12 becomes status 0x92, a note on for channel 2.
    if (kind < 0x00 || kind > 0x6F) return std::nullopt;
    const uint8_t status = static_cast<uint8_t>(kind + 0x80);
    // Only a number field (note, controller, program) drops the message when out of range.
    // Magnitude fields are clamped instead.
    const bool numbered = data1 >= 0 && data1 <= 127;
    switch (status & 0xF0) {
        case 0x80:  // note off
        case 0x90:  // note on
        case 0xA0:  // key pressure
        case 0xB0:  // control change
            if (!numbered) return std::nullopt;
            return MidiMessage{status, static_cast<uint8_t>(data1), clampData(data2)};
        case 0xC0:  // program change
            if (!numbered) return std::nullopt;
            return MidiMessage{status, static_cast<uint8_t>(data1), 0};
        case 0xD0:  // channel pressure
            return MidiMessage{status, clampData(data1), 0};
        // The range check above leaves only 0xE0 for this branch.
        default:  // 0xE0 pitch bend: least, then most significant seven bits
            return MidiMessage{status, clampData(data1), clampData(data2)};
    }
}

std::optional<ResetCode> resetCode(int32_t kind) {
    switch (kind) {
        case 0x79:
            return ResetCode::kResetControllers;
        case 0xFF:
            return ResetCode::kSystemReset;
        case 0x7F:
            return ResetCode::kAllNotesOff;
        case 0x7D:
            return ResetCode::kAllSoundOff;
        default:
            return std::nullopt;
    }
}

}  // namespace beatlink
