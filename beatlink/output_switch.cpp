#include "beatlink/output_switch.h"

#include <cstdio>

#include "beatlink/port_output.h"
#include "beatlink/synth_output.h"

namespace beatlink {

namespace {

std::unique_ptr<Output> openDevice(int device, const std::string& wavPath, int drumChannel) {
    if (device == BEATLINK_BUILTIN_SYNTH) return SynthOutput::open(wavPath, drumChannel);
    if (device >= 0) return PortOutput::open(device);
    std::fprintf(stderr, "beatlink: no MIDI output number %d\n", device);
    return nullptr;
}

}  // namespace

OutputSwitch::~OutputSwitch() {
    swap(nullptr, false);
}

void OutputSwitch::send(const MidiMessage& message) {
    std::lock_guard lock(mutex_);
    if (active_) active_->send(message);
}

void OutputSwitch::silence() {
    std::lock_guard lock(mutex_);
    if (active_) active_->silence();
}

void OutputSwitch::setDrumChannel(int channel) {
    std::lock_guard lock(mutex_);
    if (device_) device_->setDrumChannel(channel);
}

void OutputSwitch::take(int device, const std::string& wavPath, int drumChannel) {
    holding_ = true;
    device_number_ = device;
    if (capturing_) return;
    swap(nullptr, false);  // close first: the same port or sound card may be reopened
    swap(openDevice(device, wavPath, drumChannel), false);
}

void OutputSwitch::release() {
    holding_ = false;
    if (!capturing_) swap(nullptr, false);
}

void OutputSwitch::setCapture(bool on, const std::string& wavPath, int drumChannel) {
    if (on == capturing_) return;
    capturing_ = on;
    if (on) {
        capture_.reserve();  // no other thread touches the ring until it is in use
        swap(nullptr, true);
    } else {
        swap(nullptr, false);
        if (holding_) take(device_number_, wavPath, drumChannel);
    }
}

size_t OutputSwitch::takeCaptured(BeatlinkMessage* out, size_t max) {
    if (!out) return 0;
    std::lock_guard lock(mutex_);
    return capture_.take(out, max);
}

std::unique_ptr<Output> OutputSwitch::swap(std::unique_ptr<Output> next, bool capture) {
    std::unique_ptr<Output> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(device_);
        device_ = std::move(next);
        active_ = capture ? &capture_ : device_.get();
    }
    return old;  // closed by the caller, outside the lock
}

}  // namespace beatlink
