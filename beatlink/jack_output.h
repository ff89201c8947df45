// A JACK MIDI port as beatlink's output: a client of our own with one output port connected
// to the chosen port by its name. Messages pass to JACK's process thread through a lock-free
// ring; a full ring drops the message, so a send never waits. (RtMidi's JACK output waits
// for room in its ring without end, which a stopped server never makes.)
//
// When the server goes away, or the chosen port does, the output is lost; it connects again
// by the port's name once both are back.
#pragma once

#include <jack/jack.h>
#include <jack/ringbuffer.h>

#include <atomic>
#include <memory>
#include <string>

#include "beatlink/output.h"

namespace beatlink {

class JackOutput final : public Output {
  public:
    // Connects to the JACK MIDI input port `target` ("client:port"). On failure says why in
    // `error` and returns null.
    static std::unique_ptr<JackOutput> open(const std::string& target, std::string& error);
    ~JackOutput() override;

    void send(const MidiMessage& message, int64_t sentNs) override;
    // Waits, at most `timeoutNs`, until the port is connected and the server has run a cycle
    // since: from then on what is sent reaches the target. False when the time ran out.
    bool waitUntilFlowing(int64_t timeoutNs) const;
    bool lost() const override;
    void maintain() override;

  private:
    // One client and its port. Once its server has died it is kept for good (jack_client.h).
    struct Link {
        jack_client_t* client = nullptr;
        jack_port_t* port = nullptr;
        jack_ringbuffer_t* ring = nullptr;
        std::atomic<bool> serverGone{false};
        std::atomic<int64_t> lastCycleNs{0};  // when the process thread last ran
        ~Link();
    };

    explicit JackOutput(std::string target) : target_(std::move(target)) {}
    // A new link to the server, connected to the target; false and `error` on failure.
    bool connect(std::string& error);
    // Lets go of `link`: closed while its server lives, kept for good once it died.
    static void abandon(std::shared_ptr<Link> link);
    // Lets go of the link in use.
    void drop();
    static int process(jack_nframes_t frames, void* arg);
    static void gone(jack_status_t, const char*, void* arg);

    const std::string target_;
    std::shared_ptr<Link> link_;  // null while the server is away
    bool connected_ = false;      // the port is connected to the target
};

}  // namespace beatlink
