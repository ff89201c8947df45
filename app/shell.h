// The application shell: start-up, the moves between the screens, the panic action, the
// device set-up and the exit. Plain logic over the WindowSet, the Engine link and the MIDI
// input; the screens call it from their handlers.
#pragma once

#include <memory>
#include <string_view>

#include "app/home_folder.h"
#include "core/screen_moves.h"
#include "core/tick_clock.h"
#include "core/window_set.h"
#include "program/program.h"

namespace tunemate {

inline constexpr std::string_view kApplicationTitle = "TUNEMATE";
inline constexpr std::string_view kScreenSizeMessage =
    "      FOR BEST APPEARANCE\nPLEASE RESET YOUR SCREEN\n       TO 800 BY 600 PIXELS";
inline constexpr std::string_view kFormUndoFileName = "FormUndo.txt";
inline constexpr int kDesignScreenWidth = 800;
inline constexpr int kDesignScreenHeight = 600;
inline constexpr uint32_t kClosingPauseMs = 3000;

// All calls on the GUI thread.
class Shell final : public ScreenMoves {
  public:
    // Gives itself to `program` as its screen moves, until it goes.
    Shell(TuneMate& program, WindowSet& windows, TickClock& clock);
    ~Shell() override;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Clears the drum pattern, shows the splash, checks the screen size, tidies the home
    // folder, records it and creates every window in its order. The event loop is the
    // caller's.
    void StartUp();

    // The Mate file named on the command line, once the start-up is over: the names left
    // out are told, then the file opens through the File menu's Open, in place of its dialog.
    OpenResult OpenCommandLineFile(const CommandLineFile& file);

    // All notes off; closes any open device set-up.
    void PanicBtnClick() { program_.PanicBtnClick(); }
    // Asks to save, shows the closing screen, stops the library and the input, writes the
    // configuration, releases the windows and ends the program after a pause.
    void ExitItemClick() override;
    // The OK buttons of the input and output set-ups.
    void OKInBtnClick();
    void OKOutBtnClick();
    // The main screen's MIDI device set-up.
    DeviceSetup& deviceSetup() { return program_.deviceSetup(); }

    // Moves between the screens, named after where they start and where they go.
    void MoveMainToDrumTabs() override;      // main screen, DRUMTAB
    void MoveMainToCombo() override;         // main screen, ComboButton
    void MoveDrumTabsToMain() override;      // drum tabs, MainScreenBtn
    void MoveDrumTabsToCombo() override;     // drum tabs, ComboButton
    void MoveDrumTabsToGrid() override;      // drum tabs, DRUMGRID1
    void MoveDrumTabsToDrumList() override;  // drum tabs, ChngDrm
    void MoveGridToDrumTabs() override;      // drum grid, TabDrumBack
    void MoveGridToMain() override;          // drum grid, MainScreenBtn
    void MoveGridToCombo() override;         // drum grid, ComboButton6
    void MoveComboToMain() override;         // combo, MainButton
    void MoveComboToDrumTabs() override;     // combo, DRUMTAB
    void MoveDrumListToDrumTabs() override;  // drum list, DrumTabs and CHANGE
    void MoveDrumListCancel() override;      // drum list, CANCEL

    TuneMate& program() { return program_; }
    SequenceControl& sequence() { return program_.sequence(); }
    ProgramState& state() { return state_; }
    UserDialogs& dialogs() { return program_.dialogs(); }

  private:
    void windowCreated(WindowId id);
    void takeOutput() { program_.TakeOutput(); }

    TuneMate& program_;
    ProgramState& state_;
    WindowSet& windows_;
    InputControl& input_;
    UserDialogs& dialogs_;
    TickClock& clock_;
    SequenceControl& sequence_;
    DeviceSetup& deviceSetup_;
};

}  // namespace tunemate
