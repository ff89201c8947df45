/*
 * Opens a JACK client with one MIDI input port, connects the named source port to it, and passes
 * each arriving event's raw bytes to a receiver from JACK's process callback. open closes any
 * earlier client first, so one object holds at most one client, and any failure after the client
 * exists closes it all again. close deactivates before clearing the receiver and context, so the
 * callback never runs with them null.
 */
#include "live/jack_midi_in.h"

#include <jack/midiport.h>

#include "beatlink/midi_ports.h"

namespace tunemate {

namespace {

// The port's name, as the device lists leave the program's own ports out by its prefix.
constexpr const char* kPortName = "TuneMate input";

}  // namespace

std::string JackMidiIn::open(const std::string& source, Receiver receiver, void* context) {
    close();
    jack_status_t status;
    client_ = jack_client_open(midiports::kClientName, JackNoStartServer, &status);
    if (!client_) return "no JACK server to take MIDI input from";
    // Set before the callback is installed and activated, so process always finds a receiver.
    receiver_ = receiver;
    context_ = context;
    port_ = jack_port_register(client_, kPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    std::string error;
    if (!port_) {
        error = "JACK refused a MIDI input port";
    } else if (jack_set_process_callback(client_, &JackMidiIn::process, this) != 0 ||
               jack_activate(client_) != 0) {
        error = "JACK would not start the MIDI input";
    } else if (jack_connect(client_, source.c_str(), jack_port_name(port_)) != 0) {
        error = "cannot connect to JACK port \"" + source + "\"";
    }
    // A failed step leaves nothing open, and the caller gets the text.
    if (!error.empty()) close();
    return error;
}

void JackMidiIn::close() {
    if (!client_) return;
    jack_deactivate(client_);  // waits for a process cycle under way to end
    jack_client_close(client_);
    client_ = nullptr;
    port_ = nullptr;
    receiver_ = nullptr;
    context_ = nullptr;
}

int JackMidiIn::process(jack_nframes_t frames, void* self) {
    auto* in = static_cast<JackMidiIn*>(self);
    void* buffer = jack_port_get_buffer(in->port_, frames);
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    for (jack_nframes_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        // Events JACK cannot read back, or with no bytes, are skipped.
        if (jack_midi_event_get(&event, buffer, i) == 0 && event.size > 0) {
            in->receiver_(event.buffer, event.size, in->context_);
        }
    }
    // Returning 0 reports the cycle as fine to JACK.
    return 0;
}

}  // namespace tunemate
