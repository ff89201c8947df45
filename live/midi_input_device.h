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

// Reads a MIDI byte stream as it arrives, in pieces of any size, and hands on each channel
// message packed as PackShortMessage packs it. As in MIDI, a system-exclusive message ends at
// its 0xF7 or at the status byte of any other message, so a keyboard that sends one cut
// short is heard again at its next key; running status is followed; real-time bytes may come
// anywhere and are dropped, like every other system message. One parser per input, fed by
// one thread at a time.
class MidiStreamParser {
  public:
    // Calls `deliver(packed)` for each channel message completed by `bytes`.
    template <class Deliver>
    void feed(const unsigned char* bytes, size_t size, Deliver&& deliver) {
        uint32_t packed = 0;
        for (size_t i = 0; i < size; ++i) {
            if (take(bytes[i], packed)) deliver(packed);
        }
    }
    // Forgets any message begun: the next byte must be a status byte.
    void reset();

  private:
    // True when `byte` completes a channel message, packed into `packed`.
    bool take(unsigned char byte, uint32_t& packed);

    unsigned status_ = 0;  // the channel status in force (running status), 0: none
    unsigned length_ = 0;  // data bytes it takes
    unsigned have_ = 0;    // data bytes gathered
    unsigned data1_ = 0;
    unsigned skip_ = 0;   // data bytes of a system common message still to pass over
    bool sysex_ = false;  // inside a system-exclusive message
};

// The device on the machine's MIDI ports (ALSA, then JACK): RtMidi underneath for the ALSA
// ports; a JACK port is read directly (RtMidi's JACK input takes every message after a
// system-exclusive message cut short as part of it, until some message ends in 0xF7).
std::unique_ptr<MidiInputDevice> MakeRtMidiInputDevice();

}  // namespace tunemate
