// The application shell: start-up, the moves between the screens, the panic action, the
// device set-up and the exit. Plain logic over the WindowSet, the Engine link and the MIDI
// input; the screens call it from their handlers.
#pragma once

#include <memory>
#include <string_view>

#include "devices/device_list.h"
#include "devices/device_setup.h"
#include "core/input_control.h"
#include "core/program_state.h"
#include "core/tick_clock.h"
#include "core/user_dialogs.h"
#include "core/window_set.h"
#include "drums/sequence_control.h"
#include "program/accompaniment.h"

namespace tunemate {

inline constexpr std::string_view kApplicationTitle = "TUNEMATE";
inline constexpr std::string_view kScreenSizeMessage =
    "      FOR BEST APPEARANCE\nPLEASE RESET YOUR SCREEN\n       TO 800 BY 600 PIXELS";
inline constexpr std::string_view kFormUndoFileName = "FormUndo.txt";
inline constexpr int kDesignScreenWidth = 800;
inline constexpr int kDesignScreenHeight = 600;
inline constexpr uint32_t kClosingPauseMs = 3000;

// All calls on the GUI thread.
class Shell {
  public:
    // `devices`: the device lists of the set-up; null for the machine's own.
    Shell(ProgramState& state, WindowSet& windows, SequenceView& lights, InputControl& input,
          UserDialogs& dialogs, TickClock& clock,
          std::unique_ptr<MidiDeviceList> devices = nullptr);
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Clears the drum pattern, shows the splash, checks the screen size, tidies the home
    // folder, records it and creates every window in its order. The event loop is the
    // caller's.
    void StartUp();

    // All notes off; closes any open device set-up.
    void PanicBtnClick();
    // Asks to save, shows the closing screen, stops the library and the input, writes the
    // configuration, releases the windows and ends the program after a pause.
    void ExitItemClick();
    // The OK buttons of the input and output set-ups.
    void OKInBtnClick();
    void OKOutBtnClick();
    // The main screen's MIDI device set-up.
    DeviceSetup& deviceSetup() { return deviceSetup_; }

    // Moves between the screens, named after where they start and where they go.
    void MoveMainToDrumTabs();      // main screen, DRUMTAB
    void MoveMainToCombo();         // main screen, ComboButton
    void MoveDrumTabsToMain();      // drum tabs, MainScreenBtn
    void MoveDrumTabsToCombo();     // drum tabs, ComboButton
    void MoveDrumTabsToGrid();      // drum tabs, DRUMGRID1
    void MoveDrumTabsToDrumList();  // drum tabs, ChngDrm
    void MoveGridToDrumTabs();      // drum grid, TabDrumBack
    void MoveGridToMain();          // drum grid, MainScreenBtn
    void MoveGridToCombo();         // drum grid, ComboButton6
    void MoveComboToMain();         // combo, MainButton
    void MoveComboToDrumTabs();     // combo, DRUMTAB
    void MoveDrumListToDrumTabs();  // drum list, DrumTabs and CHANGE
    void MoveDrumListCancel();      // drum list, CANCEL

    // Starting, stopping and silencing the sequence, and its lights.
    SequenceControl& sequence() { return sequence_; }
    ProgramState& state() { return state_; }
    UserDialogs& dialogs() { return dialogs_; }
    // The chord recognition and the combo step player, running behind the drum steps; the
    // input window plugs them into its handler.
    Accompaniment& accompaniment() { return accompaniment_; }

  private:
    void windowCreated(WindowId id);
    // Reloads the device settings, then has the library take its output device (248).
    void takeOutput();

    ProgramState& state_;
    WindowSet& windows_;
    InputControl& input_;
    UserDialogs& dialogs_;
    TickClock& clock_;
    DeviceSetup deviceSetup_;
    SequenceControl sequence_;
    Accompaniment accompaniment_;
};

}  // namespace tunemate
