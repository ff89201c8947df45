// The device lists on the machine's MIDI ports: the numbering of midiports, which the MIDI
// input and beatlink's port output open by, with beatlink's built-in synthesiser as output -1.
#include "devices/device_list.h"

#include <vector>

#include "beatlink/midi_ports.h"

namespace tunemate {

namespace {

DeviceEntry EntryOf(const std::vector<midiports::Port>& ports, int device, const char* what) {
    if (device < 0 || device >= static_cast<int>(ports.size())) {
        return {{},
                std::string("There is no MIDI ") + what + " device number " +
                    std::to_string(device) + "."};
    }
    return {ports[static_cast<size_t>(device)].name, {}};
}

class RtMidiDeviceList final : public MidiDeviceList {
  public:
    int inputCount() override {
        inputs_ = midiports::listInputs();
        return static_cast<int>(inputs_.size());
    }
    DeviceEntry input(int device) override { return EntryOf(inputs_, device, "input"); }

    int outputCount() override {
        outputs_ = midiports::listOutputs();
        return static_cast<int>(outputs_.size()) + 1;
    }
    DeviceEntry output(int device) override {
        if (device == -1) return {midiports::kBuiltInSynthName, {}};
        return EntryOf(outputs_, device, "output");
    }

  private:
    std::vector<midiports::Port> inputs_;
    std::vector<midiports::Port> outputs_;
};

}  // namespace

std::unique_ptr<MidiDeviceList> MakeRtMidiDeviceList() {
    return std::make_unique<RtMidiDeviceList>();
}

}  // namespace tunemate
