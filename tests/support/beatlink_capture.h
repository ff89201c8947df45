// Reading back what libbeatlink did on its capture backend: the messages it sent, and the
// StepTicks its clock thread posted, both stamped on CLOCK_MONOTONIC.
#pragma once

#include <time.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "beatlink/beatlink.h"

namespace tunemate::testing {

inline uint64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(ts.tv_nsec);
}

// Every message captured so far, oldest first; the capture is empty afterwards.
inline std::vector<BeatlinkMessage> TakeAllCaptured() {
    std::vector<BeatlinkMessage> all;
    BeatlinkMessage chunk[1024];
    while (size_t n = BeatlinkTakeCaptured(chunk, 1024)) all.insert(all.end(), chunk, chunk + n);
    return all;
}

struct Tick {
    uint64_t ns;
    uint8_t step;
};

// StepTicks as the clock thread posts them: a fixed array and a counter, so recording never
// holds the clock up. One writer (the clock thread); readers look at count() first.
class TickLog {
  public:
    static constexpr size_t kCapacity = 4096;

    // Keeps a StepTick with its arrival time; other messages and ticks past the capacity
    // are dropped.
    void record(uint32_t message, uintptr_t step) {
        if (message != BEATLINK_STEP_TICK) return;
        const size_t i = count_.load(std::memory_order_relaxed);
        if (i >= kCapacity) return;
        ticks_[i] = {MonotonicNs(), static_cast<uint8_t>(step)};
        count_.store(i + 1, std::memory_order_release);
    }
    size_t count() const { return count_.load(std::memory_order_acquire); }
    const Tick& operator[](size_t i) const { return ticks_[i]; }
    // Only while the clock is not running.
    void clear() { count_.store(0, std::memory_order_release); }

  private:
    std::array<Tick, kCapacity> ticks_{};
    std::atomic<size_t> count_{0};
};

// The process's log, for poster functions, which carry no context of their own.
inline TickLog& PostedTicks() {
    static TickLog log;
    return log;
}

}  // namespace tunemate::testing
