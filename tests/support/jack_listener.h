// A JACK client with one MIDI input port, "sound", that keeps every message arriving on it:
// what a synthesiser on a JACK port would hear.
#pragma once

#include <jack/jack.h>
#include <jack/midiport.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace tunemate::testing {

class JackListener {
  public:
    using Bytes = std::vector<unsigned char>;

    // Opens the client `name` on the running server; open() tells whether it did.
    explicit JackListener(const std::string& name) {
        jack_status_t status;
        client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
        if (!client_) return;
        port_ = jack_port_register(client_, "sound", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client_, &JackListener::process, this);
        open_ = port_ && jack_activate(client_) == 0;
    }
    ~JackListener() {
        if (client_) jack_client_close(client_);
    }
    JackListener(const JackListener&) = delete;
    JackListener& operator=(const JackListener&) = delete;

    bool open() const { return open_; }
    std::string portName() const { return jack_port_name(port_); }

    // Waits up to `wait` for a message equal to `message`; true when it arrived.
    bool hears(const Bytes& message, std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, wait, [&] {
            for (const Bytes& m : heard_) {
                if (m == message) return true;
            }
            return false;
        });
    }

  private:
    static int process(jack_nframes_t frames, void* data) {
        auto* self = static_cast<JackListener*>(data);
        void* in = jack_port_get_buffer(self->port_, frames);
        const uint32_t count = jack_midi_get_event_count(in);
        if (count == 0) return 0;
        {
            std::lock_guard lock(self->mutex_);
            for (uint32_t i = 0; i < count; ++i) {
                jack_midi_event_t event;
                if (jack_midi_event_get(&event, in, i) == 0) {
                    self->heard_.emplace_back(event.buffer, event.buffer + event.size);
                }
            }
        }
        self->arrived_.notify_all();
        return 0;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    bool open_ = false;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Bytes> heard_;
};

}  // namespace tunemate::testing
