// The program as main builds it (the program object, the windows, the shell), over an engine
// of the caller's choice, in a home folder of its own, with dialogs that only record, an
// input device that is always there, a clock that never waits and a help viewer that records
// what it is asked. Needs a QApplication.
#pragma once

#include <QColor>
#include <QDir>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "app/demo_files.h"
#include "devices/device_list.h"
#include "app/screen_set_window.h"
#include "app/shell.h"
#include "core/tick_clock.h"
#include "ui/kit.h"
#include "live/midi_input.h"
#include "live/midi_input_device.h"
#include "support/recording_dialogs.h"
#include "support/recording_engine.h"
#include "support/recording_help.h"

namespace tunemate::testing {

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
    // Makes the demo home folder under `scratch`, starts there and runs the start-up.
    // `devices`: the device set-up's lists, null for the machine's own.
    explicit ScreenProgram(const std::filesystem::path& scratch,
                           std::unique_ptr<MidiDeviceList> devices = nullptr)
        : home(scratch / "Home"),
          program(engine, dialogs, windows,
                  {.inputDevice = makeDevice(&keyboard),
                   .deviceLists = std::move(devices),
                   .help = &help}),
          state(program.state()),
          input(program.midiInput()),
          shell(program, windows, clock) {
        MakeDemoFiles(home);
        // Without the glissandi, start-up and exit play nothing and wait for nothing.
        std::filesystem::remove(home / kGlissandoUpFile);
        std::filesystem::remove(home / kGlissandoDownFile);
        std::filesystem::current_path(home);
        windows.attach(program);
        windows.setQuitAction([this] { quit = true; });
        shell.StartUp();
    }
    explicit ScreenProgram(const QString& scratch, std::unique_ptr<MidiDeviceList> devices = nullptr)
        : ScreenProgram(std::filesystem::path(scratch.toStdString()), std::move(devices)) {}
    ~ScreenProgram() { QDir::setCurrent(previousFolder); }
    ScreenProgram(const ScreenProgram&) = delete;
    ScreenProgram& operator=(const ScreenProgram&) = delete;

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
    EngineType engine;
    RecordingDialogs dialogs;
    RecordingHelp help;  // the help the program asks for; the real window is windows.helpViewer()
    InstantClock clock;
    // What the input device was last opened with: where keys from the keyboard go.
    MidiDeliver keyboard;
    // The program outlives its windows: they are built after it and go before it.
    TuneMate program;
    ProgramState& state;
    MidiInput& input;
    ScreenSet windows;
    Shell shell;
    bool quit = false;

  private:
    static std::unique_ptr<MidiInputDevice> makeDevice(MidiDeliver* deliverTo) {
        auto device = std::make_unique<SilentInputDevice>();
        device->deliverTo = deliverTo;
        return device;
    }
};

// The usual case: the calls to the library recorded.
using Program = ScreenProgram<RecordingEngine>;

}  // namespace tunemate::testing
