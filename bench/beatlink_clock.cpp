// Step clock accuracy: libbeatlink's clock against a naive sleep_for loop, both at 250 beats
// a minute (a step every 30 ms) for 2000 steps while another thread keeps a core busy.
// Prints the step-interval error (median, p99, max) and the drift after the last step. A
// third row shows what the machine itself allows: a bare SCHED_FIFO thread sleeping to each
// absolute deadline with clock_nanosleep, without any of the library's work. Last, how long
// a GUI-side call takes while the clock plays: a note-on and note-off pair, and a panic.
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "beatlink/beatlink.h"
#include "figures.h"

namespace {

constexpr uint32_t kTempo = 250;
constexpr int kSteps = 2000;
constexpr int64_t kPeriodNs = 60'000'000'000 / (kTempo * 8);

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Arrival times of the StepTicks, filled on the clock thread without a lock.
struct Arrivals {
    std::vector<int64_t> ns = std::vector<int64_t>(kSteps + 16);
    std::atomic<int> count{0};
    std::atomic<int> policy{-1};  // the clock thread's scheduling policy
};

void recordTick(void* window, uint32_t message, uintptr_t, intptr_t) {
    auto* arrivals = static_cast<Arrivals*>(window);
    if (message != BEATLINK_STEP_TICK) return;
    const int i = arrivals->count.load(std::memory_order_relaxed);
    if (i == 0) {
        int policy;
        sched_param param;
        pthread_getschedparam(pthread_self(), &policy, &param);
        arrivals->policy.store(policy);
    }
    if (i < static_cast<int>(arrivals->ns.size())) arrivals->ns[i] = nowNs();
    arrivals->count.store(i + 1, std::memory_order_release);
}

void report(const char* name, const std::vector<int64_t>& t) {
    std::vector<double> errors;
    for (size_t i = 1; i < t.size(); ++i) {
        errors.push_back(std::abs(static_cast<double>(t[i] - t[i - 1] - kPeriodNs)) / 1000.0);
    }
    std::sort(errors.begin(), errors.end());
    const double median = errors[errors.size() / 2];
    const double p99 = errors[errors.size() * 99 / 100];
    const double drift =
        static_cast<double>(t.back() - t.front() - static_cast<int64_t>(t.size() - 1) * kPeriodNs) /
        1000.0;
    std::printf(
        "%-28s steps %zu  interval error median %8.1f us  p99 %8.1f us  max %8.1f us  "
        "drift %10.1f us\n",
        name, t.size(), median, p99, errors.back(), drift);
}

std::vector<int64_t> runBeatlink(bool& realtime) {
    Arrivals arrivals;
    BeatlinkCapture(1);
    BeatlinkSetPoster(recordTick);
    MessagePost(&arrivals);
    auto params = [](uint8_t command, int8_t setting, int8_t row, int8_t column, int8_t value) {
        Params(0, 9, value, 0, -1, setting, kTempo, 0, static_cast<int8_t>(row), column,
               static_cast<int8_t>(command));
    };
    params(BEATLINK_CLEAR, 0, 0, 0, 0);
    params(8, 0, 0, 0, 0);
    params(BEATLINK_TIME_SIGNATURE, 1, 0, 0, 0);
    for (int step = 1; step < 256; step += 8) {  // bass drum and hi-hat on every beat
        params(BEATLINK_UPDATE, 0, static_cast<int8_t>(step), 9, 100);
        params(BEATLINK_UPDATE, 0, static_cast<int8_t>(step), 15, 80);
    }
    params(BEATLINK_START, 0, 0, 0, 0);
    while (arrivals.count.load(std::memory_order_acquire) < kSteps) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        BeatlinkMessage sink[512];
        while (BeatlinkTakeCaptured(sink, 512) > 0) {
        }
    }
    params(BEATLINK_STOP, 0, 0, 0, 0);
    MessagePost(nullptr);
    realtime = arrivals.policy.load() == SCHED_FIFO;
    return {arrivals.ns.begin(), arrivals.ns.begin() + kSteps};
}

std::vector<int64_t> runNaiveLoop() {
    std::vector<int64_t> t(kSteps);
    std::thread loop([&] {
        for (int i = 0; i < kSteps; ++i) {
            t[i] = nowNs();
            std::this_thread::sleep_for(std::chrono::nanoseconds(kPeriodNs));
        }
    });
    loop.join();
    return t;
}

std::vector<int64_t> runBareRealtimeSleep() {
    std::vector<int64_t> t(kSteps);
    std::thread loop([&] {
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        sched_param param{};
        param.sched_priority = 20;
        pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
        const int64_t base = nowNs();
        for (int i = 0; i < kSteps; ++i) {
            const int64_t deadline = base + i * kPeriodNs;
            const timespec ts{static_cast<time_t>(deadline / 1'000'000'000),
                              static_cast<long>(deadline % 1'000'000'000)};
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
            t[i] = nowNs();
        }
    });
    loop.join();
    return t;
}

// The GUI thread's calls while the clock plays its drums: each returns once its messages
// are queued for the output thread. Only the calls are timed; a short pause every hundred
// notes and after each panic lets the output thread keep up, as a player's hands would.
void timeCalls() {
    BeatlinkSetPoster(nullptr);  // nobody counts these ticks
    BeatlinkCapture(1);
    Params(0, 9, 0, 0, -1, 0, kTempo, 0, 0, 0, BEATLINK_START);
    auto timed = [](auto call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count();
    };
    std::vector<double> notes, panics;
    for (int i = 0; i < 20000; ++i) {
        notes.push_back(timed([i] {
            ShortMidiMsg(0x10, 40 + i % 40, 100);
            ShortMidiMsg(0x00, 40 + i % 40, 0);
        }));
        if (i % 100 == 99) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (int i = 0; i < 200; ++i) {
        panics.push_back(timed([] { MidiPanic(); }));
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    Params(0, 9, 0, 0, -1, 0, kTempo, 0, 0, 0, BEATLINK_STOP);
    BeatlinkMessage sink[4096];
    while (BeatlinkTakeCaptured(sink, 4096) > 0) {
    }
    PrintFigures("ShortMidiMsg note-on + note-off (GUI side)", notes, "us");
    PrintFigures("MidiPanic (GUI side)", panics, "us");
    std::printf("messages dropped by a full output queue: %llu\n",
                static_cast<unsigned long long>(BeatlinkDroppedMessages()));
}

}  // namespace

int main() {
    std::atomic<bool> loaded{true};
    std::thread load([&] {
        volatile uint64_t x = 0;
        while (loaded.load(std::memory_order_relaxed)) x = x + 1;
    });

    std::printf(
        "step clock at %u beats a minute: a step every %.1f ms, %d steps, one core kept "
        "busy\n",
        kTempo, kPeriodNs / 1e6, kSteps);
    bool realtime = false;
    const std::vector<int64_t> beatlink = runBeatlink(realtime);
    report("libbeatlink clock", beatlink);
    const std::vector<int64_t> naive = runNaiveLoop();
    report("naive sleep_for(period)", naive);
    report("bare SCHED_FIFO nanosleep", runBareRealtimeSleep());
    std::printf("clock thread real-time priority (SCHED_FIFO): %s\n",
                realtime ? "granted" : "refused, plain absolute sleep");
    timeCalls();

    loaded = false;
    load.join();
    return 0;
}
