// The capture backend: records every outgoing message with its CLOCK_MONOTONIC time into a
// ring allocated up front, for tests and benchmarks. Calls are serialised by OutputSwitch.
#pragma once

#include <cstddef>
#include <vector>

#include "beatlink/beatlink.h"
#include "beatlink/output.h"

namespace beatlink {

class CaptureOutput final : public Output {
  public:
    // Allocates the ring (GUI thread, once).
    void reserve();

    // Records the message; a full ring keeps the oldest and drops the new one.
    void send(const MidiMessage& message) override;

    // Moves up to `max` messages, oldest first, into `out`; returns how many.
    size_t take(BeatlinkMessage* out, size_t max);

    // Forgets everything recorded.
    void clear() { head_ = count_ = 0; }

  private:
    static constexpr size_t kCapacity = 1 << 16;
    std::vector<BeatlinkMessage> ring_;
    size_t head_ = 0;  // oldest
    size_t count_ = 0;
};

}  // namespace beatlink
