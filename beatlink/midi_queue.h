// The road from the threads that send (the GUI thread, the clock thread) to the output
// thread, the one thread that calls the device: a bounded queue that any number of threads
// push into without a lock and without ever waiting, and one thread pops from, and the
// wake-up that lets that one thread sleep while the queue is empty.
#pragma once

#include <semaphore.h>
#include <time.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace beatlink {

// Dmitry Vyukov's bounded queue, with one consumer. Items keep the order in which their
// producers claimed a slot. A push into a full queue fails at once. Capacity: a power of two.
template <typename T>
class MpscQueue {
  public:
    explicit MpscQueue(size_t capacity) : mask_(capacity - 1), cells_(new Cell[capacity]) {
        for (size_t i = 0; i < capacity; ++i) cells_[i].sequence.store(i, std::memory_order_relaxed);
    }

    // Any thread. False when the queue is full: the item is not queued.
    bool push(const T& item) {
        size_t pos = pushed_.load(std::memory_order_relaxed);
        for (;;) {
            Cell& cell = cells_[pos & mask_];
            const size_t sequence = cell.sequence.load(std::memory_order_acquire);
            const intptr_t lap = static_cast<intptr_t>(sequence) - static_cast<intptr_t>(pos);
            if (lap == 0) {
                if (pushed_.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
                    cell.item = item;
                    cell.sequence.store(pos + 1, std::memory_order_release);
                    return true;
                }
            } else if (lap < 0) {
                return false;  // the slot still holds an item of the previous lap
            } else {
                pos = pushed_.load(std::memory_order_relaxed);
            }
        }
    }

    // The consumer only. False when the next item is not there yet.
    bool pop(T& item) {
        const size_t pos = popped_.load(std::memory_order_relaxed);
        Cell& cell = cells_[pos & mask_];
        if (cell.sequence.load(std::memory_order_acquire) != pos + 1) return false;
        item = cell.item;
        cell.sequence.store(pos + mask_ + 1, std::memory_order_release);
        popped_.store(pos + 1, std::memory_order_release);
        return true;
    }

    // The consumer only: whether pop() would return an item now.
    bool ready() const {
        const size_t pos = popped_.load(std::memory_order_relaxed);
        return cells_[pos & mask_].sequence.load(std::memory_order_acquire) == pos + 1;
    }

    // Items pushed, and popped, since the start. Any thread.
    size_t pushed() const { return pushed_.load(std::memory_order_acquire); }
    size_t popped() const { return popped_.load(std::memory_order_acquire); }

  private:
    struct Cell {
        std::atomic<size_t> sequence;
        T item;
    };

    const size_t mask_;
    std::unique_ptr<Cell[]> cells_;
    alignas(64) std::atomic<size_t> pushed_{0};
    alignas(64) std::atomic<size_t> popped_{0};
};

// Lets one thread sleep until another has something for it. notify() never waits: an atomic
// exchange, and a sem_post only while the sleeper sleeps.
class Wakeup {
  public:
    Wakeup() { sem_init(&semaphore_, 0, 0); }
    ~Wakeup() { sem_destroy(&semaphore_); }
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;

    // Any thread, after making the work visible.
    void notify() {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (sleeping_.load(std::memory_order_relaxed) && sleeping_.exchange(false)) {
            sem_post(&semaphore_);
        }
    }

    // The sleeper: sleeps until notified or until `deadlineNs` on CLOCK_MONOTONIC, unless
    // `work()` is true once the sleeper has said it sleeps.
    template <typename Work>
    void sleepUntil(int64_t deadlineNs, Work work) {
        sleeping_.store(true);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (!work()) {
            const timespec at{static_cast<time_t>(deadlineNs / 1'000'000'000),
                              static_cast<long>(deadlineNs % 1'000'000'000)};
            sem_clockwait(&semaphore_, CLOCK_MONOTONIC, &at);
        }
        sleeping_.store(false);
    }

  private:
    sem_t semaphore_;
    std::atomic<bool> sleeping_{false};
};

}  // namespace beatlink
