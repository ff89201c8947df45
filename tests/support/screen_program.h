// The program as main builds it (state, MIDI input, the windows, the shell), over an engine
// of the caller's choice, in a home folder of its own, with dialogs that answer nothing, an
// input device that is always there and a clock that never waits. Needs a QApplication.
#pragma once

#include <QDir>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_files.h"
#include "app/screen_set_window.h"
#include "app/shell.h"
#include "app/tick_clock.h"
#include "app/user_dialogs.h"
#include "live/midi_input.h"
#include "live/midi_input_device.h"

namespace tunemate::testing {

// Keeps every message text; a question is cancelled.
class QuietDialogs final : public UserDialogs {
  public:
    void beep(BeepKind) override {}
    void message(const std::string& text, const std::string&, BoxIcon) override {
        messages.push_back(text);
    }
    Answer askYesNoCancel(const std::string&, const std::string&, BoxIcon) override {
        return Answer::kCancel;
    }
    std::vector<std::string> messages;
};

// An input device that is always there; it sends nothing by itself, but keeps what it is
// given to deliver with, so a test can play keys through the real posting path.
class SilentInputDevice final : public MidiInputDevice {
  public:
    std::string open(int, MidiDeliver deliver) override {
        if (deliverTo) *deliverTo = std::move(deliver);
        return {};
    }
    bool start() override { return true; }
    bool stop() override { return true; }
    bool reset() override { return true; }
    bool close() override { return true; }
    MidiDeliver* deliverTo = nullptr;
};

class InstantClock final : public TickClock {
  public:
    uint64_t tickCountMs() const override { return now; }
    void sleepMs(uint32_t ms) override { now += ms; }
    uint64_t now = 0;
};

template <class EngineType>
struct ScreenProgram {
    QString previousFolder = QDir::currentPath();
    std::filesystem::path home;
    EngineType engine;
    ProgramState state{engine};
    QuietDialogs dialogs;
    InstantClock clock;
    // What the input device was last opened with: where keys from the keyboard go.
    MidiDeliver keyboard;
    MidiInput input{state, dialogs, makeDevice(&keyboard)};
    ScreenSet windows{state, input};
    Shell shell{state, windows, windows.lights(), input, dialogs, clock};
    bool quit = false;

    // Makes the demo home folder under `scratch`, starts there and runs the start-up.
    explicit ScreenProgram(const std::filesystem::path& scratch) : home(scratch / "Home") {
        MakeDemoFiles(home);
        std::filesystem::current_path(home);
        windows.attach(shell);
        windows.setQuitAction([this] { quit = true; });
        shell.StartUp();
    }
    ~ScreenProgram() { QDir::setCurrent(previousFolder); }
    ScreenProgram(const ScreenProgram&) = delete;
    ScreenProgram& operator=(const ScreenProgram&) = delete;

    QWidget* window(WindowId id) { return windows.window(id); }
    template <class T = QWidget>
    T* control(WindowId id, const char* name) {
        QWidget* w = window(id);
        return w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

  private:
    static std::unique_ptr<MidiInputDevice> makeDevice(MidiDeliver* deliverTo) {
        auto device = std::make_unique<SilentInputDevice>();
        device->deliverTo = deliverTo;
        return device;
    }
};

}  // namespace tunemate::testing
