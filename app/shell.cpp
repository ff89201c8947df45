#include "app/shell.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/device_config.h"

namespace tunemate {

namespace fs = std::filesystem;

Shell::Shell(TuneMate& program, WindowSet& windows, TickClock& clock)
    : program_(program),
      state_(program.state()),
      windows_(windows),
      input_(program.inputControl()),
      dialogs_(program.dialogs()),
      clock_(clock),
      sequence_(program.sequence()),
      deviceSetup_(program.deviceSetup()) {
    program_.setMoves(this);
}

Shell::~Shell() {
    program_.setMoves(nullptr);
}

void Shell::StartUp() {
    // The drum pattern starts empty with every sound in the centre, and so does the
    // library's copy.
    for (auto& step : state_.drums.DrumGrid) step.fill(0);
    state_.drums.DrumPan.fill(kCentrePan);
    state_.link.sendCommand(kClearPattern);

    windows_.create(WindowId::kMidiSplash);
    windows_.showCentred(WindowId::kMidiSplash);

    const ScreenSize screen = windows_.screenSize();
    if (screen.width != kDesignScreenWidth || screen.height != kDesignScreenHeight) {
        dialogs_.message(std::string(kScreenSizeMessage), std::string(kApplicationTitle),
                         BoxIcon::kNone);
    }

    windows_.setApplicationTitle(kApplicationTitle);
    windows_.processEvents();

    // What a previous run left behind in the folder it was started in.
    std::error_code ec;
    fs::remove(kFormUndoFileName, ec);
    state_.shell.ConfigFound = fs::exists(kConfigFileName, ec);
    // A first start, before any device was chosen, begins with the introduction.
    if (!state_.shell.ConfigFound) program_.help().ShowIntroduction();
    state_.shell.HomeFolder = fs::current_path(ec);

    for (WindowId id : kCreationOrder) {
        windows_.create(id);
        windowCreated(id);
    }
    windows_.processEvents();
    program_.player().Glissando(GlissandoKind::kStart, clock_);
}

OpenResult Shell::OpenCommandLineFile(const CommandLineFile& file) {
    if (!file.path) return OpenResult::kCancelled;
    if (!file.leftOut.empty()) {
        dialogs_.message(file.leftOut, std::string(kLeftOutCaption), BoxIcon::kExclamation);
    }
    return program_.mateFiles().Open(file.path);
}

void Shell::windowCreated(WindowId id) {
    switch (id) {
        case WindowId::kTuneMateForm:
            state_.input.ChordInputSuspended = false;
            GoToFolder(state_, kHomeFolderKey);
            break;
        case WindowId::kDrumTab:
            sequence_.setStepWindow(windows_.stepWindow());
            sequence_.ResetBeatLights();
            break;
        case WindowId::kMidiForm:
            // The player window brings the program up and takes the splash down.
            windows_.show(WindowId::kTuneMateForm);
            windows_.show(WindowId::kMidiForm);
            windows_.hide(WindowId::kMidiSplash);
            windows_.release(WindowId::kMidiSplash);
            state_.shell.CurrentScreen = kMainScreen;
            GoToFolder(state_, kMidiFolderKey);
            break;
        case WindowId::kOrchestraForm:
            program_.ComboScreenCreated();
            break;
        default:
            break;
    }
}

void Shell::OKInBtnClick() {
    deviceSetup_.OKInBtnClick();
}

void Shell::OKOutBtnClick() {
    deviceSetup_.OKOutBtnClick();
}

void Shell::ExitItemClick() {
    state_.shell.Exiting = true;
    GoToFolder(state_, kHomeFolderKey);

    // Yes saves through the same Save as the File menu; No and Cancel go on to the end. Only
    // a save that did not happen, after the user said to stay, keeps the program open with the
    // work in it.
    if (program_.mateFiles().SaveChangesQuestion() == SaveChangesResult::kStay) {
        state_.shell.Exiting = false;
        return;
    }
    program_.player().Glissando(GlissandoKind::kEnd, clock_);

    windows_.showCentred(WindowId::kEndSplash);
    windows_.processEvents();

    state_.link.sendCommand(kStop);
    input_.ResetInput();
    input_.StopInput();
    input_.CloseInput();
    WriteConfiguration(state_);

    windows_.release(WindowId::kMidCheckForm);
    for (WindowId id : {WindowId::kWaitingForm, WindowId::kAccompanyForm, WindowId::kChangeDrum,
                        WindowId::kMidiForm, WindowId::kTuneMateForm, WindowId::kOrchestraForm,
                        WindowId::kDrumTab, WindowId::kDrumsGrid}) {
        windows_.hide(id);
        windows_.release(id);
    }

    // The closing screen stays up for a while; nothing else happens meanwhile.
    PauseMs(clock_, kClosingPauseMs);

    windows_.hide(WindowId::kEndSplash);
    windows_.release(WindowId::kEndSplash);
    windows_.quit();
}

}  // namespace tunemate
