/*
 * Wraps a MidiInputDevice with the shared MidiInOpen flag and the error boxes. OpenInput rereads
 * the configuration, opens the configured device with the current deliver function, then resets
 * and starts it; start, stop and reset do nothing while the flag is clear. The deliver function
 * goes to the device only at open, so setDeliver must precede OpenInput to take effect.
 */
#include "live/midi_input.h"

#include <utility>

#include "core/device_config.h"

namespace tunemate {

MidiInput::MidiInput(ProgramState& state, UserDialogs& dialogs,
                     std::unique_ptr<MidiInputDevice> device)
    : state_(state),
      dialogs_(dialogs),
      device_(device ? std::move(device) : MakeRtMidiInputDevice()),
      deliver_([](uint32_t) {}) {}

MidiInput::~MidiInput() {
    disconnectWindow();
}

void MidiInput::setDeliver(MidiDeliver deliver) {
    // Null becomes a do-nothing function, so the device is always handed something callable.
    deliver_ = deliver ? std::move(deliver) : [](uint32_t) {};
}

void MidiInput::disconnectWindow() {
    device_->close();
    state_.input.MidiInOpen = false;
    deliver_ = [](uint32_t) {};
}

void MidiInput::complain(const char* text) {
    dialogs_.beep(BeepKind::kError);
    dialogs_.message(text, kInputErrorCaption, BoxIcon::kExclamation);
}

void MidiInput::OpenInput() {
    ReadConfiguration(state_);
    if (state_.input.MidiInOpen) return;
    // A stored number with no device behind it fails here; no other device is picked.
    const std::string error = device_->open(state_.link.params().MidiInDevice, deliver_);
    if (!error.empty()) {
        complain(kInputOpenFailure);
        return;
    }
    state_.input.MidiInOpen = true;
    // Reset comes before start, so nothing left over in the device is delivered.
    ResetInput();
    StartInput();
}

void MidiInput::StartInput() {
    if (state_.input.MidiInOpen && !device_->start()) complain(kInputStartFailure);
}

void MidiInput::StopInput() {
    if (state_.input.MidiInOpen && !device_->stop()) complain(kInputStopFailure);
}

void MidiInput::ResetInput() {
    if (state_.input.MidiInOpen && !device_->reset()) complain(kInputResetFailure);
}

void MidiInput::CloseInput() {
    if (state_.input.MidiInOpen && !device_->close()) complain(kInputCloseFailure);
    state_.input.MidiInOpen = false;
}

}  // namespace tunemate
