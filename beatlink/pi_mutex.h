// A mutex with priority inheritance: while the real-time clock thread waits for it, the
// thread holding it (the GUI thread, say) runs at the clock's priority, so a busy machine
// cannot hold the clock up behind an ordinary thread. Lockable, for std::lock_guard,
// std::unique_lock and std::condition_variable_any.
#pragma once

#include <pthread.h>

namespace beatlink {

class PiMutex {
  public:
    PiMutex() {
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        pthread_mutexattr_setprotocol(&attr, PTHREAD_PRIO_INHERIT);
        pthread_mutex_init(&mutex_, &attr);
        pthread_mutexattr_destroy(&attr);
    }
    ~PiMutex() { pthread_mutex_destroy(&mutex_); }
    PiMutex(const PiMutex&) = delete;
    PiMutex& operator=(const PiMutex&) = delete;

    void lock() { pthread_mutex_lock(&mutex_); }
    void unlock() { pthread_mutex_unlock(&mutex_); }
    bool try_lock() { return pthread_mutex_trylock(&mutex_) == 0; }

  private:
    pthread_mutex_t mutex_;
};

}  // namespace beatlink
