#include "beatlink/jack_output.h"

#include <jack/midiport.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "beatlink/jack_client.h"
#include "beatlink/midi_ports.h"
#include "beatlink/realtime.h"

namespace beatlink {

namespace {

// Room for some 5000 messages between two process cycles.
constexpr size_t kRingBytes = 1 << 14;
// A server that runs no cycle for this long while messages wait has stopped answering.
constexpr int64_t kStalledNs = 1'000'000'000;

}  // namespace

JackOutput::Link::~Link() {
    if (ring) jack_ringbuffer_free(ring);
}

std::unique_ptr<JackOutput> JackOutput::open(const std::string& target, std::string& error) {
    std::unique_ptr<JackOutput> out(new JackOutput(target));
    if (!out->connect(error)) return nullptr;
    return out;
}

JackOutput::~JackOutput() {
    drop();
}

bool JackOutput::connect(std::string& error) {
    auto link = std::make_shared<Link>();
    link->client = jackclient::open(midiports::kClientName, &JackOutput::gone, link.get());
    if (!link->client) {
        error = "no JACK server";
        return false;
    }
    link->ring = jack_ringbuffer_create(kRingBytes);
    link->port = jack_port_register(link->client, "TuneMate output", JACK_DEFAULT_MIDI_TYPE,
                                    JackPortIsOutput, 0);
    link->lastCycleNs.store(monotonicNs());
    if (!link->ring || !link->port ||
        jack_set_process_callback(link->client, &JackOutput::process, link.get()) != 0 ||
        jack_activate(link->client) != 0) {
        error = "the JACK output port could not be set up";
        abandon(std::move(link));
        return false;
    }
    const int result = jack_connect(link->client, jack_port_name(link->port), target_.c_str());
    if (result != 0 && result != EEXIST) {
        error = "JACK port \"" + target_ + "\" is not there";
        abandon(std::move(link));
        return false;
    }
    link_ = std::move(link);
    connected_ = true;
    return true;
}

void JackOutput::abandon(std::shared_ptr<Link> link) {
    const bool gone = link->serverGone.load(std::memory_order_acquire);
    jackclient::close(link->client, gone);
    if (gone) jackclient::keepForGood(std::move(link));
}

void JackOutput::drop() {
    if (link_) abandon(std::move(link_));
    link_.reset();
    connected_ = false;
}

void JackOutput::send(const MidiMessage& message, int64_t) {
    if (!link_ || !connected_ || link_->serverGone.load(std::memory_order_relaxed)) return;
    const uint8_t size = static_cast<uint8_t>(message.size());
    const unsigned char bytes[4] = {size, message.status, message.data1, message.data2};
    if (jack_ringbuffer_write_space(link_->ring) < size + 1u) return;  // full: dropped
    jack_ringbuffer_write(link_->ring, reinterpret_cast<const char*>(bytes), size + 1u);
}

bool JackOutput::waitUntilFlowing(int64_t timeoutNs) const {
    // The server takes a new connection into its graph some cycles after it reports it: wait
    // for cycles over a while after the port shows connected.
    constexpr int64_t kSettleNs = 100'000'000;
    const int64_t start = monotonicNs();
    int64_t connectedAt = 0;
    while (monotonicNs() - start < timeoutNs) {
        if (!connectedAt && link_ && connected_ && jack_port_connected(link_->port) > 0) {
            connectedAt = monotonicNs();
        }
        if (connectedAt &&
            link_->lastCycleNs.load(std::memory_order_relaxed) > connectedAt + kSettleNs) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool JackOutput::lost() const {
    if (!link_ || !connected_ || link_->serverGone.load(std::memory_order_acquire)) return true;
    // A server that is there but runs no cycles (stopped, hung) is as good as gone.
    const bool waiting = jack_ringbuffer_read_space(link_->ring) > 0;
    return waiting && monotonicNs() - link_->lastCycleNs.load() > kStalledNs;
}

void JackOutput::maintain() {
    if (link_ && link_->serverGone.load(std::memory_order_acquire)) drop();
    std::string error;
    if (!link_) {
        if (midiports::jackServerRunning()) connect(error);
        return;
    }
    // The server is there; the port we play into may have gone and come back.
    connected_ = jack_port_connected(link_->port) > 0;
    if (!connected_) {
        const int result =
            jack_connect(link_->client, jack_port_name(link_->port), target_.c_str());
        connected_ = result == 0 || result == EEXIST;
    }
}

int JackOutput::process(jack_nframes_t frames, void* arg) {
    Link* link = static_cast<Link*>(arg);
    link->lastCycleNs.store(monotonicNs(), std::memory_order_relaxed);
    void* buffer = jack_port_get_buffer(link->port, frames);
    jack_midi_clear_buffer(buffer);
    unsigned char message[4];
    while (jack_ringbuffer_read_space(link->ring) > 0) {
        jack_ringbuffer_peek(link->ring, reinterpret_cast<char*>(message), 1);
        const size_t size = message[0];
        if (jack_ringbuffer_read_space(link->ring) < size + 1) break;
        jack_ringbuffer_read(link->ring, reinterpret_cast<char*>(message), size + 1);
        // Everything of this cycle at its first frame, in order; a full port buffer drops.
        jack_midi_event_write(buffer, 0, message + 1, size);
    }
    return 0;
}

void JackOutput::gone(jack_status_t, const char*, void* arg) {
    static_cast<Link*>(arg)->serverGone.store(true, std::memory_order_release);
}

}  // namespace beatlink
