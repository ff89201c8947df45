// The MIDI input operations that the shell asks for when the screens change and at exit. The
// live input provides them; tests record them.
#pragma once

namespace tunemate {

// All calls on the GUI thread.
class InputControl {
  public:
    virtual ~InputControl() = default;
    // Reloads the device settings, then opens, resets and starts the input device.
    virtual void OpenInput() = 0;
    virtual void StartInput() = 0;
    virtual void StopInput() = 0;
    virtual void ResetInput() = 0;
    virtual void CloseInput() = 0;
};

}  // namespace tunemate
