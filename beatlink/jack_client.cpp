#include "beatlink/jack_client.h"

#include <mutex>
#include <vector>

namespace beatlink::jackclient {

namespace {

void quiet(const char*) {}

}  // namespace

jack_client_t* open(const char* name, JackInfoShutdownCallback onGone, void* arg) {
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    jack_status_t status;
    jack_client_t* client = jack_client_open(name, JackNoStartServer, &status);
    if (client && onGone) jack_on_info_shutdown(client, onGone, arg);
    return client;
}

void close(jack_client_t* client, bool serverGone) {
    if (!client || serverGone) return;
    jack_deactivate(client);
    jack_client_close(client);
}

void keepForGood(std::shared_ptr<void> state) {
    static std::mutex mutex;
    // Never destroyed: a JACK thread of a dead client may hold a pointer into it to the end.
    static auto* kept = new std::vector<std::shared_ptr<void>>;
    std::lock_guard lock(mutex);
    kept->push_back(std::move(state));
}

std::unique_ptr<Watch> Watch::open() {
    std::unique_ptr<Watch> watch(new Watch);
    // The callback gets the flag, which outlives the watch when the server dies.
    watch->client_ = jackclient::open("TuneMate watch", &Watch::gone, watch->gone_.get());
    if (!watch->client_) return nullptr;
    return watch;
}

Watch::~Watch() {
    const bool gone = serverGone();
    close(client_, gone);
    if (gone) keepForGood(gone_);
}

void Watch::gone(jack_status_t, const char*, void* arg) {
    static_cast<std::atomic<bool>*>(arg)->store(true, std::memory_order_release);
}

}  // namespace beatlink::jackclient
