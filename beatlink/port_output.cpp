/*
 * Wraps one RtMidi output port found again by its record: send() drops messages while lost, and
 * maintain() reopens the port while lost. failed_ is set by a send that throws or by a non-warning
 * error callback, and cleared on each connect.
 */
#include "beatlink/port_output.h"

namespace beatlink {

std::unique_ptr<PortOutput> PortOutput::open(const midiports::Port& port, std::string& error) {
    std::unique_ptr<PortOutput> out(new PortOutput(port));
    // A port that cannot be opened gives null; error says why.
    if (!out->connect(error)) return nullptr;
    return out;
}

bool PortOutput::connect(std::string& error) {
    port_ = midiports::openOutput(name_, error);
    failed_ = false;
    if (!port_) return false;
    port_->setErrorCallback(&PortOutput::failed, this);
    return true;
}

void PortOutput::send(const MidiMessage& message, int64_t) {
    if (lost()) return;
    const unsigned char bytes[3] = {message.status, message.data1, message.data2};
    try {
        port_->sendMessage(bytes, message.size());
    } catch (const RtMidiError&) {
        failed_ = true;
    }
}

void PortOutput::maintain() {
    if (!lost()) return;
    port_.reset();
    std::string error;
    connect(error);  // stays lost until the port is back
}

void PortOutput::failed(RtMidiError::Type type, const std::string&, void* self) {
    // Warnings leave the port usable; other error types mark it lost.
    if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING) {
        static_cast<PortOutput*>(self)->failed_ = true;
    }
}

}  // namespace beatlink
