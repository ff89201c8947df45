// The capture backend: records every outgoing message with the CLOCK_MONOTONIC time it was
// handed to the library, into a ring allocated up front, for tests and benchmarks. The
// output thread records; the GUI thread takes. A short mutex between the two, never taken
// by the clock thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "beatlink/beatlink.h"
#include "beatlink/output.h"

namespace beatlink {

class CaptureOutput final : public Output {
  public:
    // Records the message; a full ring keeps the oldest and drops the new one.
    void send(const MidiMessage& message, int64_t sentNs) override;

    // Moves up to `max` messages, oldest first, into `out`; returns how many.
    size_t take(BeatlinkMessage* out, size_t max);

  private:
    static constexpr size_t kCapacity = 1 << 16;
    std::mutex mutex_;
    std::vector<BeatlinkMessage> ring_;  // allocated by the first message; guarded by mutex_,
                                         // as are the two below
    size_t head_ = 0;                    // oldest
    size_t count_ = 0;
};

}  // namespace beatlink
