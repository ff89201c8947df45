// The MIDI input device behind one small interface: the real one listens on an RtMidi port,
// tests use a fake.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tunemate {

// Receives each short channel message packed as status | data1 << 8 | data2 << 16 (data2 is
// 0 for the two-byte messages). Called on the device's own thread: it must only queue the
// message for the GUI thread.
using MidiDeliver = std::function<void(uint32_t packed)>;

// One input device. All calls come from the GUI thread.
//  - open: takes device `device` (a position in the machine's input list) and remembers
//    where to deliver; nothing is delivered until start. Returns an empty text on success,
//    otherwise what went wrong.
//  - start: messages flow to the deliver function.
//  - stop: messages that arrive are dropped until the next start.
//  - reset: stop, and forget whatever has not been delivered yet.
//  - close: stop for good and let go of the device; nothing is delivered after it returns.
// start, stop, reset and close return false when the device refused.
class MidiInputDevice {
  public:
    virtual ~MidiInputDevice() = default;
    virtual std::string open(int device, MidiDeliver deliver) = 0;
    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual bool reset() = 0;
    virtual bool close() = 0;
};

// Packs one raw message as the deliver function receives it. Returns false for what the
// program does not take: system messages (status 0xF0 and above: sysex, timing, sensing,
// transport), a message without a status byte, and a channel message of the wrong length or
// with a data byte above 127.
bool PackShortMessage(const unsigned char* bytes, size_t size, uint32_t& packed);

// The device on the machine's MIDI ports (ALSA, then JACK): RtMidi underneath.
std::unique_ptr<MidiInputDevice> MakeRtMidiInputDevice();

}  // namespace tunemate
