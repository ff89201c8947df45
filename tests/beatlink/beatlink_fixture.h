// Drives the real libbeatlink with the capture backend and a poster that records StepTick.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "beatlink/beatlink.h"
#include "engine/engine.h"
#include "support/beatlink_capture.h"

namespace beatlink_test {

// Every StepTick with the time it arrived. The library's window pointer points at it.
class TickRecorder {
  public:
    struct Tick {
        uint8_t step;
        uint64_t ns;
        uint64_t tag = 0;
    };

    TickRecorder() { ticks_.reserve(1 << 16); }

    static void post(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
        static_cast<TickRecorder*>(window)->record(message, wparam, lparam);
    }

    // Waits until `count` ticks arrived; false after a generous time without them.
    bool waitFor(size_t count) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(30),
                                 [&] { return ticks_.size() >= count; });
    }
    std::vector<Tick> ticks() {
        std::lock_guard lock(mutex_);
        return ticks_;
    }
    std::vector<int> steps() {
        std::vector<int> out;
        for (const Tick& t : ticks()) out.push_back(t.step);
        return out;
    }
    size_t count() {
        std::lock_guard lock(mutex_);
        return ticks_.size();
    }
    void clear() {
        std::lock_guard lock(mutex_);
        ticks_.clear();
        prepares_.clear();
    }
    // Anything but a well-formed StepTick or StepPrepare, or a tick whose tag does not follow
    // the one before.
    int strays() {
        std::lock_guard lock(mutex_);
        return strays_;
    }
    // The StepPrepares, when the library posts them.
    std::vector<Tick> prepares() {
        std::lock_guard lock(mutex_);
        return prepares_;
    }
    // Waits for a StepPrepare whose tag is at least `tag`; false after a generous time.
    bool waitForPrepare(uint64_t tag) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(30), [&] {
            return !prepares_.empty() && prepares_.back().tag >= tag;
        });
    }

  private:
    void record(uint32_t message, uintptr_t wparam, intptr_t lparam) {
        const uint64_t ns = tunemate::testing::MonotonicNs();
        {
            std::lock_guard lock(mutex_);
            const auto tag = static_cast<uint64_t>(lparam);
            if (wparam > 255) ++strays_;
            if (message == BEATLINK_STEP_PREPARE) {
                prepares_.push_back({static_cast<uint8_t>(wparam), ns, tag});
            } else {
                if (message != BEATLINK_STEP_TICK) ++strays_;
                if (lastTag_ != 0 && tag != lastTag_ + 1) ++strays_;
                lastTag_ = tag;
                ticks_.push_back({static_cast<uint8_t>(wparam), ns, tag});
            }
        }
        arrived_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Tick> ticks_;
    std::vector<Tick> prepares_;
    uint64_t lastTag_ = 0;
    int strays_ = 0;
};

// Fast enough to keep the tests short: one step is 1.25 ms.
inline constexpr uint32_t kFastTempo = 6000;

// A note-on heard, and the step whose tick followed it.
struct Hit {
    int step;
    int channel;
    int key;
    int velocity;
    auto operator<=>(const Hit&) const = default;
};

// The program's drum grid as the link reads it, [step][drum]: plain updates carry its cells.
using Grid = std::array<std::array<int, 256>, 256>;

class BeatlinkTest : public ::testing::Test {
  protected:
    BeatlinkTest() {
        link_.readCellsFrom([this](int row, int column) { return (*grid_)[row][column]; });
    }
    void SetUp() override;
    void TearDown() override;

    tunemate::EngineParams& params() { return link_.params(); }
    void send() { link_.send(); }
    void command(uint8_t c) {
        if (c == BEATLINK_CLEAR) *grid_ = Grid{};
        link_.sendCommand(c);
    }
    // Stores the cell in the grid, then sends it, as the drum editor does.
    void writeCell(int step, int drum, int velocity) {
        (*grid_)[step % 256][static_cast<uint8_t>(drum)] = velocity;
        link_.writeCell(step, drum, velocity);
    }
    const Grid& grid() const { return *grid_; }
    void setTempo(uint32_t tempo) {
        params().Tempo = tempo;
        send();
    }
    void setWaltz(bool waltz) {
        params().Setting = waltz ? 0 : 1;
        command(BEATLINK_TIME_SIGNATURE);
    }

    // Everything captured since the last call, oldest first.
    std::vector<BeatlinkMessage> takeCaptured();
    // Starts, lets `steps` ticks pass, stops; returns the note-ons heard during those ticks.
    std::vector<Hit> play(size_t steps);
    // Note-ons of `messages`, each with the step of the first tick at or after it.
    std::vector<Hit> hitsOf(const std::vector<BeatlinkMessage>& messages, size_t steps);

    TickRecorder ticks_;
    std::unique_ptr<Grid> grid_ = std::make_unique<Grid>();
    tunemate::BeatlinkEngine engine_;
    tunemate::EngineLink link_{engine_};
    std::vector<BeatlinkMessage> lastPlayed_;  // every message of the last play()
};

inline void BeatlinkTest::SetUp() {
    BeatlinkCapture(1);
    BeatlinkSetPoster(&TickRecorder::post);
    MessagePost(&ticks_);
    command(BEATLINK_STOP);
    command(BEATLINK_CLEAR);
    command(BEATLINK_QUANTISE_ON);
    command(1);
    setWaltz(false);
    setTempo(kFastTempo);
    takeCaptured();
    ticks_.clear();
}

inline void BeatlinkTest::TearDown() {
    command(BEATLINK_STOP);
    MessagePost(nullptr);
}

inline std::vector<BeatlinkMessage> BeatlinkTest::takeCaptured() {
    return tunemate::testing::TakeAllCaptured();
}

inline std::vector<Hit> BeatlinkTest::play(size_t steps) {
    takeCaptured();
    ticks_.clear();
    command(BEATLINK_START);
    EXPECT_TRUE(ticks_.waitFor(steps + 1)) << "the clock stopped before " << steps << " steps";
    command(BEATLINK_STOP);
    lastPlayed_ = takeCaptured();
    return hitsOf(lastPlayed_, steps);
}

inline std::vector<Hit> BeatlinkTest::hitsOf(const std::vector<BeatlinkMessage>& messages,
                                             size_t steps) {
    const std::vector<TickRecorder::Tick> ticks = ticks_.ticks();
    std::vector<Hit> hits;
    size_t t = 0;
    for (const BeatlinkMessage& m : messages) {
        if ((m.status & 0xF0) != 0x90 || m.data2 == 0) continue;
        while (t < ticks.size() && ticks[t].ns < m.ns) ++t;
        if (t >= steps) break;
        hits.push_back({ticks[t].step, m.status & 0x0F, m.data1, m.data2});
    }
    return hits;
}

}  // namespace beatlink_test
