// The moves between the screens. Every other window keeps its state; a screen that a move
// does not hide stays beneath the one it shows.
#include "core/device_config.h"
#include "app/shell.h"

namespace tunemate {

// Hands the output device back: the player closes its device and stops its timers, then takeOutput
// has the program take the output again. The input is closed and reopened, and the drum tab is
// shown before the main and player windows are hidden.
void Shell::MoveMainToDrumTabs() {
    state_.input.ChordInputSuspended = false;
    GoToFolder(state_, kHomeFolderKey);
    program_.player().CloseDeviceAndStopTimers();
    // This value differs from kDrumTabsFromOther, which every other move into the drum tabs sets.
    state_.shell.CurrentScreen = kDrumTabsFromMain;
    takeOutput();
    input_.CloseInput();
    input_.OpenInput();
    windows_.show(WindowId::kDrumTab);
    windows_.hide(WindowId::kTuneMateForm);
    windows_.hide(WindowId::kMidiForm);
    sequence_.ResetBeatLights();
}

void Shell::MoveMainToCombo() {
    // Runs the OK handlers of the input and output device set-ups before the device is handed
    // over. Unlike the move to the drum tabs, this move leaves the folder and the beat lights as
    // they are.
    OKInBtnClick();
    OKOutBtnClick();
    state_.input.ChordInputSuspended = false;
    program_.player().CloseDeviceAndStopTimers();
    state_.shell.CurrentScreen = kComboScreen;
    takeOutput();
    input_.CloseInput();
    input_.OpenInput();
    windows_.show(WindowId::kOrchestraForm);
    windows_.hide(WindowId::kTuneMateForm);
    windows_.hide(WindowId::kMidiForm);
}

void Shell::MoveDrumTabsToMain() {
    state_.shell.CurrentScreen = kMainScreen;
    // The sequence is silenced before the main screen comes back. The move from the grid to the
    // main screen skips this step.
    sequence_.SilenceAll();
    windows_.show(WindowId::kTuneMateForm);
    windows_.hide(WindowId::kDrumTab);
    windows_.show(WindowId::kMidiForm);
    sequence_.ResetBeatLights();
}

void Shell::MoveDrumTabsToCombo() {
    state_.shell.CurrentScreen = kComboScreen;
    // MoveMainToCombo sets CurrentScreen again and hides only the main and player windows, so the
    // drum tab stays beneath the combo screen.
    MoveMainToCombo();
}

void Shell::MoveDrumTabsToGrid() {
    state_.shell.CurrentScreen = kDrumGridScreen;
    // The grid rows are filled before the grid window is shown.
    program_.drumGrid().FillGridRows();
    windows_.show(WindowId::kDrumsGrid);
    windows_.hide(WindowId::kDrumTab);
}

void Shell::MoveDrumTabsToDrumList() {
    // The drum list gets a first choice when none is set. The drum tab is not hidden, so the list
    // opens over it.
    program_.drumList().ChooseFirstWhenNone();
    state_.shell.CurrentScreen = kDrumListScreen;
    windows_.show(WindowId::kChangeDrum);
}

void Shell::MoveGridToDrumTabs() {
    state_.shell.CurrentScreen = kDrumTabsFromOther;
    windows_.show(WindowId::kDrumTab);
    windows_.hide(WindowId::kDrumsGrid);
    sequence_.ResetBeatLights();
}

void Shell::MoveGridToMain() {
    state_.shell.CurrentScreen = kMainScreen;
    windows_.show(WindowId::kTuneMateForm);
    windows_.hide(WindowId::kDrumsGrid);
    windows_.show(WindowId::kMidiForm);
    sequence_.ResetBeatLights();
}

void Shell::MoveGridToCombo() {
    // The drum grid is not hidden here, so it stays beneath the combo screen.
    MoveMainToCombo();
}

void Shell::MoveComboToMain() {
    state_.shell.CurrentScreen = kMainScreen;
    windows_.show(WindowId::kTuneMateForm);
    windows_.hide(WindowId::kOrchestraForm);
    sequence_.SilenceAll();
    windows_.show(WindowId::kMidiForm);
}

void Shell::MoveComboToDrumTabs() {
    state_.shell.CurrentScreen = kDrumTabsFromOther;
    windows_.show(WindowId::kDrumTab);
    windows_.hide(WindowId::kOrchestraForm);
}

void Shell::MoveDrumListToDrumTabs() {
    state_.shell.CurrentScreen = kDrumTabsFromOther;
    windows_.hide(WindowId::kChangeDrum);
    windows_.show(WindowId::kDrumTab);
}

void Shell::MoveDrumListCancel() {
    // This only shows the drum tab; it neither hides the drum list nor changes CurrentScreen.
    windows_.show(WindowId::kDrumTab);
}

}  // namespace tunemate
