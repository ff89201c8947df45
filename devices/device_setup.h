// The main screen's MIDI device set-up: the input list, the output list with the channel box
// and the output test, and their OK buttons. Plain logic over the program's state, the
// device lists, the MIDI input and the main screen's set-up view; the main screen calls it
// from its handlers.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "devices/device_list.h"
#include "devices/device_setup_view.h"
#include "core/input_control.h"
#include "core/program_state.h"
#include "core/user_dialogs.h"
#include "core/window_set.h"

namespace tunemate {

inline constexpr std::string_view kNoInputDevices = "No MIDI input devices!";
inline constexpr std::string_view kNoInputCaption = "NO MIDI IN FOUND";
inline constexpr std::string_view kNoOutputDevices = "No MIDI output devices!";
inline constexpr std::string_view kNoOutputCaption = "NO MIDI OUT FOUND";
inline constexpr int kChannelEntries = 16;  // "Channel: 1" .. "Channel: 16"

// All calls on the GUI thread.
class DeviceSetup {
  public:
    // `devices`: null for the machine's own lists. The others must outlive this object.
    DeviceSetup(ProgramState& state, WindowSet& windows, InputControl& input, UserDialogs& dialogs,
                std::unique_ptr<MidiDeviceList> devices = nullptr);

    // MidiInBtn and the menu item SetupMidiIn: closes the output set-up, lists the input
    // devices and opens the input set-up with the chord input suspended, so that every key
    // is heard.
    void MidiInBtnClick();
    // The entry at `position` of MidiInBox was chosen: that device is opened instead.
    void MidiInBoxChange(int position);
    // Back to idle; the chord input is taken again.
    void OKInBtnClick();

    // MidiOutBtn and the menu item SetupMidiOut: closes the input set-up, silences the
    // output, lists the output devices and opens the output set-up.
    void MidiOutBtnClick();
    // The entry at `position` of MidiOutBox was chosen (-1: none is).
    void MidiOutBoxChange(int position);
    // The entry at `position` of ChannelBox was chosen: the channel the output test plays on.
    void ChannelBoxChange(int position);
    // Plays the test chord on the chosen output.
    void OutTestBtnClick();
    // Back to idle; the chord input stays as it is.
    void OKOutBtnClick();

    // Brings the player window up unless the main screen is hidden or the program is ending.
    void ShowPlayerOverMain();

    SetupPanel panel() const { return panel_; }

  private:
    // Reads one list of the devices, reporting those that cannot be read. Fills `names` and
    // the device number of each entry.
    void readList(int count, int first, bool outputs, std::vector<std::string>& names,
                  std::vector<int>& devices);
    void showPanel(SetupPanel panel);
    void noDevices(std::string_view text, std::string_view caption);

    ProgramState& state_;
    WindowSet& windows_;
    InputControl& input_;
    UserDialogs& dialogs_;
    std::unique_ptr<MidiDeviceList> devices_;
    SetupPanel panel_ = SetupPanel::kIdle;
    // The device number behind each entry of the lists on screen: a device that could not be
    // read has no entry, so an entry's position is not always its device number.
    std::vector<int> inputDevices_;
    std::vector<int> outputDevices_;
};

}  // namespace tunemate
