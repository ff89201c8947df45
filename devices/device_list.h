// The machine's MIDI devices as the set-up lists them, behind one small interface: the real
// one reads the MIDI ports (ALSA, then JACK), tests use a fake.
#pragma once

#include <memory>
#include <string>

namespace tunemate {

// One device as the list shows it: its name, or, when its details could not be read, what
// went wrong (then `name` is empty and the device gets no entry).
struct DeviceEntry {
    std::string name;
    std::string error;
};

// All calls on the GUI thread. A count reads the machine's devices afresh; the entries that
// follow it describe that reading.
class MidiDeviceList {
  public:
    virtual ~MidiDeviceList() = default;
    // The input devices, numbered 0..n-1.
    virtual int inputCount() = 0;
    virtual DeviceEntry input(int device) = 0;
    // The output devices, the built-in synthesiser among them: device -1 is the synthesiser,
    // the MIDI ports are 0..n-2.
    virtual int outputCount() = 0;
    virtual DeviceEntry output(int device) = 0;
};

// The device numbers the lists hand out are the ones the MIDI input and beatlink open.
std::unique_ptr<MidiDeviceList> MakeRtMidiDeviceList();

}  // namespace tunemate
