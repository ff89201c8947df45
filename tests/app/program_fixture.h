// The program as main builds it, for the Qt tests of the screens: the real windows and shell
// over a recording engine, a silent input device, an instant clock and a home folder of the
// test's own.
#pragma once

#include <QColor>
#include <QDir>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_files.h"
#include "app/device_list.h"
#include "app/screen_set_window.h"
#include "app/shell.h"
#include "app/ui_kit_screen.h"
#include "live/midi_input.h"
#include "support/recording_engine.h"

namespace tunemate::testing {

// Keeps the text of every box; answers Cancel.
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

// An input device that is always there and never sends anything.
class SilentInputDevice final : public MidiInputDevice {
  public:
    std::string open(int, MidiDeliver) override { return {}; }
    bool start() override { return true; }
    bool stop() override { return true; }
    bool reset() override { return true; }
    bool close() override { return true; }
};

class InstantClock final : public TickClock {
  public:
    uint64_t tickCountMs() const override { return now; }
    void sleepMs(uint32_t ms) override { now += ms; }
    uint64_t now = 0;
};

// Started up in `scratch`/Home, with the demo files there. `devices`: the set-up's device
// lists, null for the machine's own.
struct Program {
    explicit Program(const QString& scratch, std::unique_ptr<MidiDeviceList> devices = nullptr)
        : shell(state, windows, windows.lights(), input, dialogs, clock, std::move(devices)) {
        home = std::filesystem::path(scratch.toStdString()) / "Home";
        MakeDemoFiles(home);
        std::filesystem::current_path(home);
        windows.attach(shell);
        windows.setQuitAction([this] { quit = true; });
        shell.StartUp();
    }
    ~Program() { QDir::setCurrent(previousFolder); }

    QWidget* window(WindowId id) { return windows.window(id); }
    template <class T = QWidget>
    T* control(WindowId id, const char* name) {
        QWidget* w = window(id);
        return w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    bool visible(WindowId id) { return windows.isVisible(id); }
    QColor light(WindowId id, const char* name) {
        auto* panel = control<ui::LightPanel>(id, name);
        return panel ? panel->colour() : QColor();
    }

    QString previousFolder = QDir::currentPath();
    std::filesystem::path home;
    RecordingEngine engine;
    ProgramState state{engine};
    QuietDialogs dialogs;
    InstantClock clock;
    MidiInput input{state, dialogs, std::make_unique<SilentInputDevice>()};
    ScreenSet windows{state, input};
    Shell shell;
    bool quit = false;
};

}  // namespace tunemate::testing
