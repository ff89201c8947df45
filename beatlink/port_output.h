// A MIDI output port (ALSA sequencer or JACK) through RtMidi.
#pragma once

#include <rtmidi/RtMidi.h>

#include <memory>

#include "beatlink/output.h"

namespace beatlink {

class PortOutput final : public Output {
  public:
    // Opens port `device` of midiports::listOutputs(). On failure says why in one line on
    // stderr and returns null. GUI thread; may take a while, so never under a lock.
    static std::unique_ptr<PortOutput> open(int device);

    void send(const MidiMessage& message) override;

  private:
    explicit PortOutput(std::unique_ptr<RtMidiOut> port) : port_(std::move(port)) {}
    std::unique_ptr<RtMidiOut> port_;
};

}  // namespace beatlink
