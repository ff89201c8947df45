// Step numbering shared by the drum and combo patterns: 8 bars of 32 steps, 8 steps a beat,
// 4 beats a bar. Bar b (1..8), position p (1..32) is step ((b - 1) * 32 + p) modulo 256, so
// the last position of bar 8 is step 0; the step travels to and from beatlink as one byte.
#pragma once

#include <cstdint>

namespace tunemate {

inline constexpr int kBars = 8;
inline constexpr int kStepsPerBar = 32;
inline constexpr int kStepsPerBeat = 8;
inline constexpr int kPatternSteps = kBars * kStepsPerBar;  // 256: steps 0..255
inline constexpr int kWaltzPositions = 24;  // in waltz only positions 1..24 of a bar play

// The step of position p (1..32) of bar b (1..8).
constexpr int32_t StepOf(int bar, int position) {
    return ((bar - 1) * kStepsPerBar + position) % kPatternSteps;
}

// The position 1..32 within its bar of a step 0..255 (step 0 is position 32).
constexpr int PositionOf(int32_t step) {
    const int p = step % kStepsPerBar;
    return p == 0 ? kStepsPerBar : p;
}

// True for positions 25..32 of a bar, which waltz time does not play.
constexpr bool IsWaltzRest(int32_t step) {
    return PositionOf(step) > kWaltzPositions;
}

}  // namespace tunemate
