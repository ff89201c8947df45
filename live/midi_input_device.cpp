#include "live/midi_input_device.h"

namespace tunemate {

bool PackShortMessage(const unsigned char* bytes, size_t size, uint32_t& packed) {
    if (bytes == nullptr || size == 0) return false;
    const unsigned status = bytes[0];
    if (status < 0x80 || status >= 0xF0) return false;
    const unsigned kind = status & 0xF0;
    // Program change and channel pressure carry one data byte, the others two.
    const size_t length = (kind == 0xC0 || kind == 0xD0) ? 2 : 3;
    if (size != length) return false;
    uint32_t result = status;
    for (size_t i = 1; i < length; ++i) {
        if (bytes[i] > 0x7F) return false;
        result |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    }
    packed = result;
    return true;
}

void MidiStreamParser::reset() {
    status_ = length_ = have_ = data1_ = skip_ = 0;
    sysex_ = false;
}

bool MidiStreamParser::take(unsigned char byte, uint32_t& packed) {
    if (byte >= 0xF8) return false;  // real-time: clock, start, stop, sensing, reset
    if (byte >= 0x80) {
        // Any other status byte ends a system-exclusive message and whatever was begun.
        sysex_ = false;
        have_ = 0;
        skip_ = 0;
        if (byte < 0xF0) {
            status_ = byte;
            const unsigned kind = byte & 0xF0;
            length_ = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            return false;
        }
        status_ = 0;  // a system message cancels running status
        if (byte == 0xF0) sysex_ = true;
        if (byte == 0xF1 || byte == 0xF3) skip_ = 1;  // time code quarter frame, song select
        if (byte == 0xF2) skip_ = 2;                  // song position
        return false;
    }
    if (sysex_) return false;
    if (skip_ > 0) {
        --skip_;
        return false;
    }
    if (status_ == 0) return false;  // a data byte with no status in force
    if (have_ == 0) data1_ = byte;
    if (++have_ < length_) return false;
    packed = status_ | data1_ << 8 | (length_ == 2 ? static_cast<unsigned>(byte) << 16 : 0u);
    have_ = 0;  // running status: the next data bytes make another message of the same kind
    return true;
}

}  // namespace tunemate
