// What the device set-up shows on the main screen: the input and output lists, the channel
// box and which set-up is open. The main screen implements it; tests record it.
#pragma once

#include <string>
#include <vector>

namespace tunemate {

// The main screen's three states: idle (the big " MIDI " and " MATE " labels), the input
// set-up (Label1, MidiInBox, OKInBtn) and the output set-up (Label2, MidiOutBox, ChannelBox,
// OutTestBtn, OKOutBtn).
enum class SetupPanel { kIdle, kInput, kOutput };

// All calls on the GUI thread. Nothing here runs a handler: filling a list and choosing its
// entry are not the user's choice.
class DeviceSetupView {
  public:
    virtual ~DeviceSetupView() = default;
    // Fills MidiInBox / MidiOutBox with `names` and selects entry `selected` (-1: none).
    virtual void showInputList(const std::vector<std::string>& names, int selected) = 0;
    virtual void showOutputList(const std::vector<std::string>& names, int selected) = 0;
    // Selects entry `position` (0 for "Channel: 1") of ChannelBox.
    virtual void selectChannel(int position) = 0;
    // Shows the controls of `panel` and hides the others; the big labels show only when idle.
    virtual void showPanel(SetupPanel panel) = 0;
};

}  // namespace tunemate
