// Time and scheduling for the clock thread: the monotonic clock in nanoseconds, real-time
// priority where the system grants it, and the two ways of waiting for a deadline.
#pragma once

#include <cstdint>

namespace beatlink {

// CLOCK_MONOTONIC in nanoseconds. Any thread.
int64_t monotonicNs();

// For the calling thread: timer slack of 1 ns, then SCHED_FIFO if the system grants it.
// Returns whether real-time priority was granted; a refusal is quiet. The clock thread and
// the output thread.
bool enterRealtime();

// Busy-waits until `deadlineNs`. Only for a real-time thread, and only for the last few
// hundred microseconds before a deadline. Clock thread.
void spinUntil(int64_t deadlineNs);

}  // namespace beatlink
