// beatlink's own copy of the drum pattern: a velocity per step and drum, and a pan per drum.
// Every cell is an atomic byte: the GUI thread writes while the clock thread reads, with no
// lock between them.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace beatlink {

class DrumCopy {
  public:
    static constexpr int kSteps = 256;
    static constexpr int kFirstKey = 27;  // drum index 0
    // Drum indices whose key (27 + index) is a MIDI note; higher ones can never sound.
    static constexpr int kDrums = 128 - kFirstKey;
    static constexpr uint8_t kCentre = 64;

    DrumCopy() { clear(); }

    // Clock thread.
    uint8_t velocity(int step, int drum) const {
        return cells_[step][drum].load(std::memory_order_relaxed);
    }
    uint8_t pan(int drum) const { return pans_[drum].load(std::memory_order_relaxed); }

    // GUI thread. `velocity` 0 clears the cell; a drum index without a key is ignored.
    void setVelocity(uint8_t step, uint8_t drum, uint8_t velocity) {
        if (drum < kDrums) cells_[step][drum].store(velocity, std::memory_order_relaxed);
    }
    void setPan(uint8_t drum, uint8_t pan) {
        if (drum < kDrums) pans_[drum].store(pan, std::memory_order_relaxed);
    }
    // Every cell empty, every pan centred.
    void clear() {
        for (auto& step : cells_) {
            for (auto& cell : step) cell.store(0, std::memory_order_relaxed);
        }
        for (auto& pan : pans_) pan.store(kCentre, std::memory_order_relaxed);
    }

  private:
    std::array<std::array<std::atomic<uint8_t>, kDrums>, kSteps> cells_;
    std::array<std::atomic<uint8_t>, kDrums> pans_;
};

}  // namespace beatlink
