/*
 * Reads CLOCK_MONOTONIC as one nanosecond count and moves the calling thread to SCHED_FIFO at a
 * fixed priority.
 */
#include "beatlink/realtime.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <time.h>

namespace beatlink {

namespace {
// Above ordinary threads, below the audio servers that usually sit at 50..90.
constexpr int kClockPriority = 20;
}  // namespace

int64_t monotonicNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

bool enterRealtime() {
    // A 1 ns timer slack keeps timed sleeps from being deferred to merge with other timers.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    sched_param param{};
    param.sched_priority = kClockPriority;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

void spinUntil(int64_t deadlineNs) {
    while (monotonicNs() < deadlineNs) {
#if defined(__x86_64__) || defined(__i386__)
        // On x86 the pause hint eases the spin; elsewhere it spins bare.
        __builtin_ia32_pause();
#endif
    }
}

}  // namespace beatlink
