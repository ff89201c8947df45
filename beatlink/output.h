// Where beatlink's MIDI goes: the built-in synthesiser, a MIDI port, or the capture buffer.
// Siblings behind this one interface. OutputSwitch serialises every call under its short
// mutex, so an implementation sees one call at a time; the calls come from the GUI thread
// and from the clock thread. No call may allocate or block.
#pragma once

#include "beatlink/midi_message.h"

namespace beatlink {

class Output {
  public:
    virtual ~Output() = default;

    // Sounds one channel message.
    virtual void send(const MidiMessage& message) = 0;

    // Cuts every voice at once, beyond what the all-sound-off controller already does.
    virtual void silence() {}

    // The drum pattern now plays on `channel`; an output that decides per channel whether
    // it plays percussion follows it.
    virtual void setDrumChannel(int /*channel*/) {}
};

}  // namespace beatlink
