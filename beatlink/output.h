// Where beatlink's MIDI goes: the built-in synthesiser, a MIDI port (ALSA sequencer or
// JACK), the capture buffer, or nowhere. Siblings behind this one interface.
//
// Threads: every call is made by the output thread of OutputSwitch, the one thread that
// touches a device; the clock thread and the GUI thread only queue messages for it. So a
// call may take its time, but while it does, messages wait in the queue.
#pragma once

#include <cstdint>

#include "beatlink/midi_message.h"

namespace beatlink {

class Output {
  public:
    virtual ~Output() = default;

    // Sounds one channel message, handed to the library at `sentNs` (CLOCK_MONOTONIC).
    virtual void send(const MidiMessage& message, int64_t sentNs) = 0;

    // Cuts every voice at once, beyond what the all-sound-off controller already does.
    virtual void silence() {}

    // The drum pattern now plays on `channel`; an output that decides per channel whether
    // it plays percussion follows it.
    virtual void setDrumChannel(int /*channel*/) {}

    // Whether the device is gone for now (its server stopped, its port vanished, sends
    // failing); what is sent meanwhile is dropped.
    virtual bool lost() const { return false; }

    // Called about once a second, and at once when lost() turns true: lets go of what died
    // and takes the device back, by its name, once it is there again.
    virtual void maintain() {}
};

}  // namespace beatlink
