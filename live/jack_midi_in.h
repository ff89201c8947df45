// A JACK MIDI input port of the program's own, connected to one source port: every event
// that arrives is handed, as raw bytes, to a function on JACK's process thread. Used for the
// JACK ports of the input list instead of RtMidi's JACK input.
#pragma once

#include <jack/jack.h>

#include <cstddef>
#include <string>

namespace tunemate {

class JackMidiIn {
  public:
    // Called on JACK's process thread for each event; must not block.
    using Receiver = void (*)(const unsigned char* bytes, size_t size, void* context);

    JackMidiIn() = default;
    ~JackMidiIn() { close(); }
    JackMidiIn(const JackMidiIn&) = delete;
    JackMidiIn& operator=(const JackMidiIn&) = delete;

    // Opens a client under the program's name with one input port, connects the port named
    // `source` ("client:port") to it and starts receiving. Returns an empty text on success,
    // otherwise what went wrong (and nothing stays open).
    std::string open(const std::string& source, Receiver receiver, void* context);
    // Stops receiving and lets go of the client; when it returns, JACK's process thread no
    // longer calls the receiver.
    void close();
    bool isOpen() const { return client_ != nullptr; }

  private:
    static int process(jack_nframes_t frames, void* self);

    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    Receiver receiver_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tunemate
