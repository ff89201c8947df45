/*
 * Runs the main screen's MIDI device set-up. Each set-up button first closes the other set-up,
 * then reads the device list afresh, shows the readable devices and remembers the device number
 * behind each entry. A choice in the input or output list maps its position back through that
 * record to a device number, stores it in the engine parameters, sends them and writes the
 * configuration. The input side closes and reopens the MIDI input around a change; the output side
 * silences the engine first and swaps a held output at once.
 */
#include "devices/device_setup.h"

#include <algorithm>
#include <string>

#include "core/device_config.h"
#include "engine/engine_params.h"

namespace tunemate {

namespace {

// The stored device numbers are signed bytes: devices beyond the last one a byte can name
// get no entry.
constexpr int kLastStorableDevice = 127;

// The index of the entry that carries `device`, or -1 when none does; -1 is also what the view
// takes as no selection.
int PositionOf(const std::vector<int>& devices, int device) {
    const auto it = std::find(devices.begin(), devices.end(), device);
    return it == devices.end() ? -1 : static_cast<int>(it - devices.begin());
}

bool IsPosition(const std::vector<int>& devices, int position) {
    return position >= 0 && position < static_cast<int>(devices.size());
}

}  // namespace

// A null `devices` falls back to the real port lists.
DeviceSetup::DeviceSetup(ProgramState& state, WindowSet& windows, InputControl& input,
                         UserDialogs& dialogs, std::unique_ptr<MidiDeviceList> devices)
    : state_(state),
      windows_(windows),
      input_(input),
      dialogs_(dialogs),
      devices_(devices ? std::move(devices) : MakeRtMidiDeviceList()) {}

// `panel_` is set even when the main screen does not exist yet, so panel() reports the requested
// state.
void DeviceSetup::showPanel(SetupPanel panel) {
    panel_ = panel;
    if (DeviceSetupView* view = windows_.deviceSetupView()) view->showPanel(panel);
}

void DeviceSetup::ShowPlayerOverMain() {
    if (windows_.isVisible(WindowId::kTuneMateForm) && !state_.shell.Exiting) {
        windows_.show(WindowId::kMidiForm);
    }
}

void DeviceSetup::noDevices(std::string_view text, std::string_view caption) {
    dialogs_.beep(BeepKind::kError);
    dialogs_.message(std::string(text), std::string(caption), BoxIcon::kExclamation);
}

void DeviceSetup::readList(int count, int first, bool outputs, std::vector<std::string>& names,
                           std::vector<int>& devices) {
    names.clear();
    devices.clear();
    // The count is capped by what a signed byte can store. An output count of 5 from first -1
    // reads devices -1..3; an input count of 200 from first 0 stops at 127.
    const int last = std::min(first + count - 1, kLastStorableDevice);
    for (int device = first; device <= last; ++device) {
        const DeviceEntry entry = outputs ? devices_->output(device) : devices_->input(device);
        // An unreadable device gets no entry, so later entries shift: if input 1 of 0..2 fails,
        // the entries are devices 0 and 2, and entry 1 means device 2.
        if (!entry.error.empty() || entry.name.empty()) {
            dialogs_.beep(BeepKind::kDefault);
            dialogs_.message(entry.error.empty()
                                 ? "MIDI device " + std::to_string(device) + " has no name."
                                 : entry.error,
                             "", BoxIcon::kNone);
            continue;
        }
        names.push_back(entry.name);
        devices.push_back(device);
    }
}

void DeviceSetup::MidiInBtnClick() {
    GoToFolder(state_, kHomeFolderKey);
    OKOutBtnClick();

    DeviceSetupView* view = windows_.deviceSetupView();
    // The record and the on-screen list are emptied before the count, so a failed count cannot
    // leave stale entries that map to old devices.
    inputDevices_.clear();
    if (view) view->showInputList({}, -1);
    windows_.hide(WindowId::kMidiForm);

    const int count = devices_->inputCount();
    // Returning here leaves the panel idle, as OKOutBtnClick set it, and the input neither
    // reopened nor suspended.
    if (count <= 0) {
        noDevices(kNoInputDevices, kNoInputCaption);
        return;
    }
    std::vector<std::string> names;
    readList(count, 0, false, names, inputDevices_);

    // A stored device that is not there any more has no entry: none is selected, and the
    // opening below fails with its own message rather than taking another device.
    view = windows_.deviceSetupView();
    if (view) {
        view->showInputList(names, PositionOf(inputDevices_, state_.link.params().MidiInDevice));
    }
    showPanel(SetupPanel::kInput);

    state_.input.ChordInputSuspended = true;
    // Closing first means OpenInput reloads the settings and opens the stored device afresh.
    input_.CloseInput();
    input_.OpenInput();
    windows_.show(WindowId::kAccompanyForm);
    WriteConfiguration(state_);
}

void DeviceSetup::MidiInBoxChange(int position) {
    input_.CloseInput();
    // A position outside the list keeps the stored device; it is still sent and reopened.
    if (IsPosition(inputDevices_, position)) {
        state_.link.params().MidiInDevice = static_cast<int8_t>(inputDevices_[position]);
    }
    state_.link.send();
    WriteConfiguration(state_);
    input_.OpenInput();
    windows_.show(WindowId::kAccompanyForm);
}

void DeviceSetup::OKInBtnClick() {
    WriteConfiguration(state_);
    state_.input.ChordInputSuspended = false;
    showPanel(SetupPanel::kIdle);
    ShowPlayerOverMain();
}

void DeviceSetup::MidiOutBtnClick() {
    GoToFolder(state_, kHomeFolderKey);
    OKInBtnClick();

    Engine& engine = state_.link.engine();
    // The engine is silenced and reset before the list is read, so notes sounding on the old
    // device stop.
    engine.MidiPanic();
    SendResetSequence(engine);

    state_.input.ChordInputSuspended = false;
    DeviceSetupView* view = windows_.deviceSetupView();
    outputDevices_.clear();
    if (view) view->showOutputList({}, -1);
    windows_.hide(WindowId::kMidiForm);

    const int count = devices_->outputCount();
    // The real list always counts the synthesiser, so only a list that reports no outputs at all
    // ends up here.
    if (count <= 0) {
        noDevices(kNoOutputDevices, kNoOutputCaption);
        return;
    }
    std::vector<std::string> names;
    readList(count, -1, true, names, outputDevices_);

    // As with the input: a stored device that is gone leaves the list without a selection
    // and the stored number as it is.
    const int selected = PositionOf(outputDevices_, state_.link.params().MidiOutDevice);
    view = windows_.deviceSetupView();
    if (view) view->showOutputList(names, selected);
    // With no selection (-1) this keeps the stored device, so no output swap follows; it still
    // sends and writes the configuration.
    MidiOutBoxChange(selected);

    if (view) view->selectChannel(0);
    showPanel(SetupPanel::kOutput);
}

void DeviceSetup::MidiOutBoxChange(int position) {
    EngineParams& params = state_.link.params();
    const int8_t before = params.MidiOutDevice;
    if (IsPosition(outputDevices_, position)) {
        params.MidiOutDevice = static_cast<int8_t>(outputDevices_[position]);
    }
    state_.link.send();
    // The library takes its device only when told to: while it holds one, the new choice
    // replaces it at once, so that the test chord and the drums sound where the player chose.
    if (params.MidiOutDevice != before && state_.link.holdsOutput()) {
        state_.link.releaseOutput();
        state_.link.takeOutput();
    }
    WriteConfiguration(state_);
}

void DeviceSetup::ChannelBoxChange(int position) {
    // Position 0 stores channel byte 0, shown as "Channel: 1".
    if (position < 0 || position >= kChannelEntries) return;
    state_.link.params().Channel = static_cast<int8_t>(position);
    state_.link.send();
}

void DeviceSetup::OutTestBtnClick() {
    // Sending first makes the test play with the current device and channel.
    state_.link.send();
    state_.link.engine().MidiOutTest();
    WriteConfiguration(state_);
}

void DeviceSetup::OKOutBtnClick() {
    WriteConfiguration(state_);
    showPanel(SetupPanel::kIdle);
    ShowPlayerOverMain();
}

}  // namespace tunemate
