// What beatlink's JACK clients share: opening one without starting a server and without
// JACK's complaints on stderr, and letting go of one.
//
// A client whose server has died is never closed: JACK frees such clients itself when the
// process next opens a client, so closing one later (after the server came back) would
// close it a second time and crash. The state such a client's callbacks may still point at
// is kept for good; it is small, and only a server loss leaves it behind.
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <memory>
#include <string>

namespace beatlink::jackclient {

// A client of the running server, named `name` or a unique variant of it, with `onGone`
// called (on JACK's thread) when the server goes away. Null when no server runs. Not
// activated: the caller registers its ports and callbacks first.
jack_client_t* open(const char* name, JackInfoShutdownCallback onGone, void* arg);

// Closes `client` while its server lives; a client of a dead server is left alone.
void close(jack_client_t* client, bool serverGone);

// Keeps `state` until the process ends (see above).
void keepForGood(std::shared_ptr<void> state);

// A JACK client that only listens for its server going away. It is never activated, so a
// slow machine cannot get it thrown out of a live server.
class Watch {
  public:
    // Null when no server runs.
    static std::unique_ptr<Watch> open();
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Any thread.
    bool serverGone() const { return gone_->load(std::memory_order_acquire); }

  private:
    Watch() = default;
    static void gone(jack_status_t, const char*, void* arg);

    jack_client_t* client_ = nullptr;
    std::shared_ptr<std::atomic<bool>> gone_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace beatlink::jackclient
