#include "beatlink/port_output.h"

#include <cstdio>
#include <string>

#include "beatlink/midi_ports.h"

namespace beatlink {

std::unique_ptr<PortOutput> PortOutput::open(int device) {
    std::string error;
    std::unique_ptr<RtMidiOut> port = midiports::openOutput(device, error);
    if (!port) {
        std::fprintf(stderr, "beatlink: MIDI output %d not opened: %s\n", device, error.c_str());
        return nullptr;
    }
    return std::unique_ptr<PortOutput>(new PortOutput(std::move(port)));
}

void PortOutput::send(const MidiMessage& message) {
    const unsigned char bytes[3] = {message.status, message.data1, message.data2};
    try {
        port_->sendMessage(bytes, message.size());
    } catch (const RtMidiError&) {
        // A port that went away drops the message; the next 248 opens a device again.
    }
}

}  // namespace beatlink
