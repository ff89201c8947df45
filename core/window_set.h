// The program's windows as the shell sees them: each is created once at start-up, then only
// shown and hidden, and released at exit. The shell drives them through WindowSet; the real
// set builds Qt windows, a test set records what was asked.
#pragma once

#include <array>
#include <string_view>

namespace tunemate {

class DeviceSetupView;
class HelpViewer;

enum class WindowId {
    kMidiSplash,     // splash, shown while the others are built
    kTuneMateForm,   // main screen (the main window)
    kAboutBox,       // about box
    kDrumsGrid,      // drum grid screen
    kDrumTab,        // drum tabs screen; the steps are posted to its window
    kMidiForm,       // MIDI file player
    kMidCheckForm,   // play/test window; also the MIDI input window
    kOrchestraForm,  // combo screen
    kChangeDrum,     // drum list dialog
    kEndSplash,      // closing screen
    kAccompanyForm,  // keyboard display
    kWaitingForm,    // "WAITING!" window
};
inline constexpr int kWindowCount = 12;

// The screens in the order start-up creates them (the splash comes before all of them).
inline constexpr std::array<WindowId, 11> kCreationOrder{
    WindowId::kTuneMateForm,  WindowId::kAboutBox,    WindowId::kDrumsGrid,
    WindowId::kDrumTab,       WindowId::kMidiForm,    WindowId::kMidCheckForm,
    WindowId::kOrchestraForm, WindowId::kChangeDrum,  WindowId::kEndSplash,
    WindowId::kAccompanyForm, WindowId::kWaitingForm,
};

// The object name of each window ("TuneMateForm", "DrumTab", ...).
std::string_view WindowObjectName(WindowId id);

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// What the shell does to its windows. All calls on the GUI thread.
class WindowSet {
  public:
    virtual ~WindowSet() = default;

    // Builds the window, hidden. Each window is created once.
    virtual void create(WindowId id) = 0;
    // Frees the window; a released window is never shown again.
    virtual void release(WindowId id) = 0;
    // Brings the window up in front of the others.
    virtual void show(WindowId id) = 0;
    // Brings the window up in the middle of the screen.
    virtual void showCentred(WindowId id) = 0;
    virtual void hide(WindowId id) = 0;
    virtual bool isVisible(WindowId id) const = 0;

    // The window the drum steps are posted to (the drum tabs screen's), once it exists.
    virtual void* stepWindow() = 0;
    // The main screen's device set-up, once the main screen exists; null otherwise.
    virtual DeviceSetupView* deviceSetupView() = 0;
    // The window that shows the help topics, built when first asked for; null where there is
    // none.
    virtual HelpViewer* helpViewer() { return nullptr; }

    // The size of the screen in pixels.
    virtual ScreenSize screenSize() const = 0;
    virtual void setApplicationTitle(std::string_view title) = 0;
    // Handles the events that are waiting, then returns.
    virtual void processEvents() = 0;
    // Closes the main window and ends the event loop.
    virtual void quit() = 0;
};

}  // namespace tunemate
