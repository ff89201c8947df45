// The input device on one of the machine's MIDI ports: an ALSA port through RtMidi, a JACK
// port through a JACK client of our own.
//
// Neither has a start, stop or reset of its own: once a port is open its thread (ALSA's
// reader, or JACK's process callback) calls us for every message. So:
//  - start lets the messages through to the deliver function,
//  - stop drops them at the door of the callback,
//  - reset is a stop: in callback mode nothing else is queued, so there is nothing else
//    pending to forget,
//  - close closes the port and the client, which waits for their thread to end.
// The callback only reads the bytes and hands the messages on; it never blocks.
//
// A JACK port is not read through RtMidi: RtMidi's JACK input takes everything after a
// system-exclusive message that lacks its closing 0xF7 as more of that message, until some
// later message happens to end in 0xF7, and the keys played meanwhile are lost (a lost
// release leaves its note sounding). Reading the bytes ourselves, any status byte ends the
// system-exclusive message, as MIDI has it.
#include <rtmidi/RtMidi.h>

#include <atomic>
#include <exception>
#include <vector>

#include "beatlink/midi_ports.h"
#include "live/jack_midi_in.h"
#include "live/midi_input_device.h"

namespace tunemate {

namespace {

class PortInputDevice final : public MidiInputDevice {
  public:
    ~PortInputDevice() override { close(); }

    std::string open(int device, MidiDeliver deliver) override {
        close();
        running_.store(false);
        parser_.reset();
        deliver_ = std::move(deliver);
        const std::string jackPort = jackPortName(device);
        const std::string error = jackPort.empty()
                                      ? openRtMidi(device)
                                      : jack_.open(jackPort, &PortInputDevice::bytes, this);
        if (!error.empty()) deliver_ = nullptr;
        return error;
    }

    bool start() override {
        if (!isOpen()) return false;
        running_.store(true);
        return true;
    }

    bool stop() override {
        if (!isOpen()) return false;
        running_.store(false);
        return true;
    }

    bool reset() override { return stop(); }

    bool close() override {
        running_.store(false);
        bool ok = true;
        jack_.close();
        if (in_) {
            try {
                in_->closePort();
                in_->cancelCallback();
            } catch (const RtMidiError&) {
                ok = false;
            }
            in_.reset();  // the client goes, and RtMidi's thread with it
        }
        deliver_ = nullptr;
        return ok;
    }

  private:
    bool isOpen() const { return in_ != nullptr || jack_.isOpen(); }

    // The name of input `device` when it is a JACK port, else empty.
    static std::string jackPortName(int device) {
        const std::vector<midiports::Port> ports = midiports::listInputs();
        if (device < 0 || device >= static_cast<int>(ports.size())) return {};
        const midiports::Port& port = ports[static_cast<size_t>(device)];
        return port.api == RtMidi::UNIX_JACK ? port.name : std::string();
    }

    std::string openRtMidi(int device) {
        std::string error;
        std::unique_ptr<RtMidiIn> in;
        try {
            in = midiports::openInput(device, error);
            if (!in)
                return error.empty() ? "no MIDI input device " + std::to_string(device) : error;
            // Sysex, MIDI clock and active sensing never reach the callback.
            in->ignoreTypes(true, true, true);
            in->setCallback(&PortInputDevice::received, this);
        } catch (const RtMidiError& e) {
            return e.getMessage();
        } catch (const std::exception& e) {
            return e.what();
        }
        in_ = std::move(in);
        return {};
    }

    // RtMidi's thread: one whole message.
    static void received(double, std::vector<unsigned char>* message, void* data) {
        if (message != nullptr) bytes(message->data(), message->size(), data);
    }

    // RtMidi's or JACK's thread. The parser sees every byte, also while stopped, so that it
    // always knows where a message begins.
    static void bytes(const unsigned char* data, size_t size, void* context) {
        auto* self = static_cast<PortInputDevice*>(context);
        self->parser_.feed(data, size, [self](uint32_t packed) {
            if (self->running_.load(std::memory_order_acquire)) self->deliver_(packed);
        });
    }

    std::unique_ptr<RtMidiIn> in_;
    JackMidiIn jack_;
    MidiStreamParser parser_;
    MidiDeliver deliver_;
    std::atomic<bool> running_{false};
};

}  // namespace

std::unique_ptr<MidiInputDevice> MakeRtMidiInputDevice() {
    return std::make_unique<PortInputDevice>();
}

}  // namespace tunemate
