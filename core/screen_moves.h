// The moves between the screens and the end of the program, as the screens' buttons ask for
// them. The shell provides them; the screens reach them through the program object.
#pragma once

namespace tunemate {

// All calls on the GUI thread. Named after where a move starts and where it goes.
class ScreenMoves {
  public:
    virtual ~ScreenMoves() = default;
    virtual void MoveMainToDrumTabs() = 0;      // main screen, DRUMTAB
    virtual void MoveMainToCombo() = 0;         // main screen, ComboButton
    virtual void MoveDrumTabsToMain() = 0;      // drum tabs, MainScreenBtn
    virtual void MoveDrumTabsToCombo() = 0;     // drum tabs, ComboButton
    virtual void MoveDrumTabsToGrid() = 0;      // drum tabs, DRUMGRID1
    virtual void MoveDrumTabsToDrumList() = 0;  // drum tabs, ChngDrm
    virtual void MoveGridToDrumTabs() = 0;      // drum grid, TabDrumBack
    virtual void MoveGridToMain() = 0;          // drum grid, MainScreenBtn
    virtual void MoveGridToCombo() = 0;         // drum grid, ComboButton6
    virtual void MoveComboToMain() = 0;         // combo, MainButton
    virtual void MoveComboToDrumTabs() = 0;     // combo, DRUMTAB
    virtual void MoveDrumListToDrumTabs() = 0;  // drum list, DrumTabs and CHANGE
    virtual void MoveDrumListCancel() = 0;      // drum list, CANCEL
    // File, Exit: asks to save, closes everything down and ends the program.
    virtual void ExitItemClick() = 0;
};

}  // namespace tunemate
