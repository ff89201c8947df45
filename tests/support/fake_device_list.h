// Device lists of two keyboards and three outputs, for the device set-up without the
// machine's own ports.
#pragma once

#include <vector>

#include "devices/device_list.h"

namespace tunemate::testing {

class FakeDeviceList final : public MidiDeviceList {
  public:
    int inputCount() override { return static_cast<int>(inputs.size()); }
    DeviceEntry input(int device) override { return At(inputs, device); }
    int outputCount() override { return static_cast<int>(outputs.size()); }
    DeviceEntry output(int device) override { return At(outputs, device + 1); }

    std::vector<DeviceEntry> inputs{{"Keys A", {}}, {"Keys B", {}}};
    std::vector<DeviceEntry> outputs{{"Synth", {}}, {"Port A", {}}, {"Port B", {}}};

  private:
    static DeviceEntry At(const std::vector<DeviceEntry>& list, int i) {
        if (i < 0 || i >= static_cast<int>(list.size())) return {{}, "asked for a device beyond"};
        return list[static_cast<size_t>(i)];
    }
};

}  // namespace tunemate::testing
