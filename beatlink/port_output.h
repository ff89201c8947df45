// A MIDI output port through RtMidi (the ALSA sequencer; JACK ports go through JackOutput).
// When sends fail the port is lost; it is opened again by its name once it is back.
#pragma once

#include <rtmidi/RtMidi.h>

#include <memory>
#include <string>

#include "beatlink/midi_ports.h"
#include "beatlink/output.h"

namespace beatlink {

class PortOutput final : public Output {
  public:
    // Opens `port`. On failure says why in `error` and returns null.
    static std::unique_ptr<PortOutput> open(const midiports::Port& port, std::string& error);

    void send(const MidiMessage& message, int64_t sentNs) override;
    bool lost() const override { return !port_ || failed_; }
    void maintain() override;

  private:
    explicit PortOutput(midiports::Port port) : name_(std::move(port)) {}
    bool connect(std::string& error);
    static void failed(RtMidiError::Type type, const std::string& text, void* self);

    const midiports::Port name_;  // the API and the name to find the port by
    std::unique_ptr<RtMidiOut> port_;
    bool failed_ = false;  // a send failed since the port was opened
};

}  // namespace beatlink
