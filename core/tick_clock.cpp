#include "core/tick_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace tunemate {

uint64_t SystemTickClock::tickCountMs() const {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemTickClock::sleepMs(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void PauseMs(TickClock& clock, uint32_t ms) {
    // Sleep in short slices and read the tick count after each, so the pause ends on the
    // tick count however long a single sleep turns out to be.
    constexpr uint64_t kSliceMs = 50;
    const uint64_t start = clock.tickCountMs();
    for (;;) {
        const uint64_t elapsed = clock.tickCountMs() - start;
        if (elapsed >= ms) return;
        clock.sleepMs(static_cast<uint32_t>(std::min<uint64_t>(kSliceMs, ms - elapsed)));
    }
}

}  // namespace tunemate
