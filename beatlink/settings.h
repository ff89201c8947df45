// The settings the GUI thread sets with Params and the clock thread plays by. Each one is an
// atomic of its own; none needs to agree with another at the same instant.
#pragma once

#include <atomic>
#include <cstdint>

#include "beatlink/beatlink.h"

namespace beatlink {

struct Settings {
    // Beats per minute; 0 holds the clock. Capped so a step stays above 100 microseconds.
    static constexpr uint32_t kMaxTempo = 60000;

    std::atomic<uint32_t> tempo{120};
    std::atomic<int> bars{1};             // 1..8
    std::atomic<bool> waltz{false};       // positions 25..32 of each bar are skipped
    std::atomic<bool> quantise{true};     // off: humanised drums
    std::atomic<uint8_t> drumChannel{9};  // 0..15
    std::atomic<uint8_t> channel{0};      // 0..15
    std::atomic<bool> prepareSteps{false};  // post StepPrepare ahead of each step
    std::atomic<BeatlinkPoster> poster{nullptr};
    std::atomic<void*> window{nullptr};
};

}  // namespace beatlink
