// "No output": the output in use while the program holds no device, or when the device it
// asked for could not be opened. Every message is dropped.
#pragma once

#include "beatlink/output.h"

namespace beatlink {

class NullOutput final : public Output {
  public:
    void send(const MidiMessage&, int64_t) override {}
};

}  // namespace beatlink
