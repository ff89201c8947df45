// The system tick count, and a way to let time pass without handling any event.
#pragma once

#include <cstdint>

namespace tunemate {

class TickClock {
  public:
    virtual ~TickClock() = default;
    // Milliseconds on a clock that never goes back.
    virtual uint64_t tickCountMs() const = 0;
    // Blocks the calling thread for about `ms` milliseconds.
    virtual void sleepMs(uint32_t ms) = 0;
};

// The real clock: std::chrono::steady_clock.
class SystemTickClock final : public TickClock {
  public:
    uint64_t tickCountMs() const override;
    void sleepMs(uint32_t ms) override;
};

// Blocks for `ms` milliseconds measured on the tick count, handling nothing meanwhile.
void PauseMs(TickClock& clock, uint32_t ms);

}  // namespace tunemate
