// The input device on an RtMidi port.
//
// RtMidi has no start, stop or reset of its own: once a port is open its thread (ALSA's
// reader, or JACK's process callback) calls us for every message. So:
//  - start lets the messages through to the deliver function,
//  - stop drops them at the door of the callback,
//  - reset is a stop: in callback mode RtMidi keeps no queue of its own, so there is
//    nothing else pending to forget,
//  - close closes the port and the RtMidi client, which waits for RtMidi's thread to end.
// The callback only packs the message and hands it on; it never blocks.
#include <rtmidi/RtMidi.h>

#include <atomic>
#include <exception>
#include <vector>

#include "beatlink/midi_ports.h"
#include "live/midi_input_device.h"

namespace tunemate {

namespace {

class RtMidiInputDevice final : public MidiInputDevice {
  public:
    ~RtMidiInputDevice() override { close(); }

    std::string open(int device, MidiDeliver deliver) override {
        close();
        std::string error;
        std::unique_ptr<RtMidiIn> in;
        try {
            in = midiports::openInput(device, error);
            if (!in)
                return error.empty() ? "no MIDI input device " + std::to_string(device) : error;
            // Sysex, MIDI clock and active sensing never reach the callback.
            in->ignoreTypes(true, true, true);
            deliver_ = std::move(deliver);
            running_.store(false);
            in->setCallback(&RtMidiInputDevice::received, this);
        } catch (const RtMidiError& e) {
            deliver_ = nullptr;
            return e.getMessage();
        } catch (const std::exception& e) {
            deliver_ = nullptr;
            return e.what();
        }
        in_ = std::move(in);
        return {};
    }

    bool start() override {
        if (!in_) return false;
        running_.store(true);
        return true;
    }

    bool stop() override {
        if (!in_) return false;
        running_.store(false);
        return true;
    }

    bool reset() override { return stop(); }

    bool close() override {
        if (!in_) return true;
        running_.store(false);
        bool ok = true;
        try {
            in_->closePort();
            in_->cancelCallback();
        } catch (const RtMidiError&) {
            ok = false;
        }
        in_.reset();  // the client goes, and RtMidi's thread with it
        deliver_ = nullptr;
        return ok;
    }

  private:
    // RtMidi's thread.
    static void received(double, std::vector<unsigned char>* message, void* data) {
        auto* self = static_cast<RtMidiInputDevice*>(data);
        if (message == nullptr || !self->running_.load(std::memory_order_acquire)) return;
        uint32_t packed = 0;
        if (PackShortMessage(message->data(), message->size(), packed)) self->deliver_(packed);
    }

    std::unique_ptr<RtMidiIn> in_;
    MidiDeliver deliver_;
    std::atomic<bool> running_{false};
};

}  // namespace

std::unique_ptr<MidiInputDevice> MakeRtMidiInputDevice() {
    return std::make_unique<RtMidiInputDevice>();
}

}  // namespace tunemate
