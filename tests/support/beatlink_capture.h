// Reading back what libbeatlink did on its capture backend: the messages it sent, and the
// StepTicks its clock thread posted, both stamped on CLOCK_MONOTONIC.
#pragma once

#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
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

// StepTicks as the clock thread posts them: an array filled up to its capacity (made up
// front) and a counter, so recording never holds the clock up. One writer (the clock
// thread); readers look at count() first.
class TickLog {
  public:
    static constexpr size_t kCapacity = 4096;

    explicit TickLog(size_t capacity = kCapacity) : ticks_(capacity) {}

    // Keeps a StepTick with its arrival time; other messages and ticks past the capacity
    // are dropped.
    void record(uint32_t message, uintptr_t step) {
        if (message != BEATLINK_STEP_TICK) return;
        const size_t i = count_.load(std::memory_order_relaxed);
        if (i >= ticks_.size()) return;
        ticks_[i] = {MonotonicNs(), static_cast<uint8_t>(step)};
        count_.store(i + 1, std::memory_order_release);
    }
    size_t count() const { return count_.load(std::memory_order_acquire); }
    const Tick& operator[](size_t i) const { return ticks_[i]; }
    // Only while the clock is not running.
    void clear() { count_.store(0, std::memory_order_release); }

  private:
    std::vector<Tick> ticks_;
    std::atomic<size_t> count_{0};
};

// The notes sounding on the output, followed message by message: a note-on starts a note, a
// note-off or a note-on at velocity 0 ends it, all-notes-off and all-sound-off end every note
// of their channel.
class SoundingNotes {
  public:
    void take(const BeatlinkMessage& m) {
        const int kind = m.status & 0xF0;
        const int channel = m.status & 0x0F;
        if (kind == 0xB0 && (m.data1 == 120 || m.data1 == 123)) {
            for (int key = 0; key < 128; ++key) end(channel * 128 + key);
        } else if (kind == 0x80 || (kind == 0x90 && m.data2 == 0)) {
            end(channel * 128 + (m.data1 & 0x7F));
        } else if (kind == 0x90) {
            bool& on = sounding_[static_cast<size_t>(channel * 128 + (m.data1 & 0x7F))];
            if (on) {
                ++struckAgain;
                ++struckAgainOn[static_cast<size_t>(channel)];
            } else {
                on = true;
                ++now_;
                most = std::max(most, now_);
            }
        }
    }
    // Notes sounding now.
    size_t count() const { return now_; }
    // (channel, key) of each note sounding now.
    std::vector<std::pair<int, int>> list() const {
        std::vector<std::pair<int, int>> notes;
        for (size_t i = 0; i < sounding_.size(); ++i) {
            if (sounding_[i])
                notes.emplace_back(static_cast<int>(i / 128), static_cast<int>(i % 128));
        }
        return notes;
    }

    size_t most = 0;                         // the most notes sounding at once
    size_t struckAgain = 0;                  // note-ons of a note already sounding
    std::array<size_t, 16> struckAgainOn{};  // the same, per channel

  private:
    void end(int index) {
        bool& on = sounding_[static_cast<size_t>(index)];
        if (on) --now_;
        on = false;
    }

    std::array<bool, 16 * 128> sounding_{};
    size_t now_ = 0;
};

// The process's log, for poster functions, which carry no context of their own.
inline TickLog& PostedTicks() {
    static TickLog log;
    return log;
}

}  // namespace tunemate::testing
