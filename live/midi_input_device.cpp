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

}  // namespace tunemate
