// Fakes for the shell's tests. Every fake writes into one Timeline, which also takes in the
// recording engine's calls as they happen, so a test reads one list in true order: window
// actions, input calls, boxes, lights, pauses and engine calls.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell.h"
#include "core/device_config.h"
#include "core/input_control.h"
#include "core/program_state.h"
#include "core/tick_clock.h"
#include "core/user_dialogs.h"
#include "core/window_set.h"
#include "devices/device_list.h"
#include "devices/device_setup_view.h"
#include "drums/sequence_control.h"
#include "support/fake_device_list.h"
#include "support/recording_engine.h"
#include "support/recording_help.h"
#include "support/recording_lights.h"

namespace tunemate::testing {

class Timeline {
  public:
    explicit Timeline(RecordingEngine& engine) : engine_(engine) {}

    void add(std::string entry) {
        takeEngineCalls();
        // A run of pauses reads as one: "sleep <total ms>".
        if (entry.rfind("sleep ", 0) == 0 && !entries_.empty() &&
            entries_.back().rfind("sleep ", 0) == 0) {
            const int total = std::stoi(entries_.back().substr(6)) + std::stoi(entry.substr(6));
            entries_.back() = "sleep " + std::to_string(total);
            return;
        }
        entries_.push_back(std::move(entry));
    }

    const std::vector<std::string>& entries() {
        takeEngineCalls();
        return entries_;
    }
    void clear() {
        takeEngineCalls();
        entries_.clear();
    }

  private:
    // Engine calls in summary form; a run of note-offs on one channel over rising keys reads
    // as "NoteOffs <channel> <first>-<last>".
    void takeEngineCalls() {
        const std::vector<std::string> summary = engine_.summary();
        for (; taken_ < engine_.calls.size(); ++taken_) {
            const EngineCall& call = engine_.calls[taken_];
            if (call.kind == EngineCall::kShortMidiMsg && call.kind_ < 16 && call.data2 == 0) {
                const std::string prefix = "NoteOffs " + std::to_string(call.kind_) + " ";
                if (!entries_.empty() && entries_.back().rfind(prefix, 0) == 0 &&
                    lastNoteOff_ + 1 == call.data1) {
                    const std::string first = entries_.back().substr(
                        prefix.size(), entries_.back().find('-') - prefix.size());
                    entries_.back() = prefix + first + "-" + std::to_string(call.data1);
                } else {
                    entries_.push_back(prefix + std::to_string(call.data1) + "-" +
                                       std::to_string(call.data1));
                }
                lastNoteOff_ = call.data1;
                continue;
            }
            entries_.push_back(summary[taken_]);
        }
    }

    RecordingEngine& engine_;
    size_t taken_ = 0;
    int32_t lastNoteOff_ = -1;
    std::vector<std::string> entries_;
};

// The main screen's device set-up: what the lists hold and which set-up shows. Going idle
// reads "closeSetup".
class RecordingSetupView final : public DeviceSetupView {
  public:
    explicit RecordingSetupView(Timeline& timeline) : timeline_(timeline) {}

    void showInputList(const std::vector<std::string>& names, int selected) override {
        inputNames = names;
        inputSelected = selected;
        timeline_.add("inList " + Listed(names, selected));
    }
    void showOutputList(const std::vector<std::string>& names, int selected) override {
        outputNames = names;
        outputSelected = selected;
        timeline_.add("outList " + Listed(names, selected));
    }
    void selectChannel(int position) override {
        channelSelected = position;
        timeline_.add("channel " + std::to_string(position));
    }
    void showPanel(SetupPanel shown) override {
        panel = shown;
        static constexpr const char* kNames[] = {"closeSetup", "panel input", "panel output"};
        timeline_.add(kNames[static_cast<int>(shown)]);
    }

    std::vector<std::string> inputNames, outputNames;
    int inputSelected = -1, outputSelected = -1, channelSelected = -1;
    SetupPanel panel = SetupPanel::kIdle;

  private:
    // "[first|second] 1": the entries and the selected position.
    static std::string Listed(const std::vector<std::string>& names, int selected) {
        std::string out = "[";
        for (size_t i = 0; i < names.size(); ++i) out += (i ? "|" : "") + names[i];
        return out + "] " + std::to_string(selected);
    }
    Timeline& timeline_;
};

// Windows as the shell sees them: created, shown, hidden, released.
class RecordingWindows final : public WindowSet {
  public:
    explicit RecordingWindows(Timeline& timeline) : setupView(timeline), timeline_(timeline) {}

    void create(WindowId id) override {
        log("create", id);
        created[Index(id)] = true;
    }
    void release(WindowId id) override {
        log("release", id);
        created[Index(id)] = false;
        visible[Index(id)] = false;
    }
    void show(WindowId id) override {
        log("show", id);
        visible[Index(id)] = true;
    }
    void showCentred(WindowId id) override {
        log("showCentred", id);
        visible[Index(id)] = true;
    }
    void hide(WindowId id) override {
        log("hide", id);
        visible[Index(id)] = false;
    }
    bool isVisible(WindowId id) const override { return visible[Index(id)]; }
    void* stepWindow() override { return created[Index(WindowId::kDrumTab)] ? &drumTab : nullptr; }
    DeviceSetupView* deviceSetupView() override {
        return created[Index(WindowId::kTuneMateForm)] ? &setupView : nullptr;
    }
    ScreenSize screenSize() const override { return screen; }
    void setApplicationTitle(std::string_view title) override {
        timeline_.add("title " + std::string(title));
    }
    void processEvents() override { timeline_.add("events"); }
    void quit() override { timeline_.add("quit"); }

    // Shows exactly these windows, as if the user had moved there; nothing is logged.
    void onScreen(const std::vector<WindowId>& ids) {
        visible.fill(false);
        for (WindowId id : ids) visible[Index(id)] = true;
    }

    ScreenSize screen{800, 600};
    std::array<bool, kWindowCount> created{};
    std::array<bool, kWindowCount> visible{};
    int drumTab = 0;               // its address stands for the drum tabs window
    RecordingSetupView setupView;  // the main screen's device set-up

  private:
    static size_t Index(WindowId id) { return static_cast<size_t>(id); }
    void log(const char* what, WindowId id) {
        timeline_.add(std::string(what) + " " + std::string(WindowObjectName(id)));
    }
    Timeline& timeline_;
};

// Device lists as a test sets them. Outputs hold the built-in synthesiser first (device -1)
// unless a test empties them.
class RecordingInput final : public InputControl {
  public:
    explicit RecordingInput(Timeline& timeline) : timeline_(timeline) {}
    void OpenInput() override { timeline_.add("OpenInput"); }
    void StartInput() override { timeline_.add("StartInput"); }
    void StopInput() override { timeline_.add("StopInput"); }
    void ResetInput() override { timeline_.add("ResetInput"); }
    void CloseInput() override { timeline_.add("CloseInput"); }

  private:
    Timeline& timeline_;
};

class ScriptedDialogs final : public UserDialogs {
  public:
    explicit ScriptedDialogs(Timeline& timeline) : timeline_(timeline) {}
    void beep(BeepKind kind) override {
        beeps.push_back(kind);
        timeline_.add("beep");
    }
    void message(const std::string& text, const std::string& caption, BoxIcon icon) override {
        icons.push_back(icon);
        timeline_.add("box [" + text + "] [" + caption + "]");
    }
    Answer askYesNoCancel(const std::string& text, const std::string& caption, BoxIcon) override {
        timeline_.add("ask [" + text + "] [" + caption + "]");
        return answer;
    }
    Answer answer = Answer::kCancel;
    std::vector<BeepKind> beeps;  // every beep's kind, in order
    std::vector<BoxIcon> icons;   // every message box's icon, in order

  private:
    Timeline& timeline_;
};

// A tick count that moves only when the program sleeps. `pace` is how much of each sleep
// really passes (a sleep that ends early or late); at least a millisecond always passes.
class FakeClock final : public TickClock {
  public:
    FakeClock(Timeline& timeline, const WindowSet& windows)
        : timeline_(timeline), windows_(windows) {}
    uint64_t tickCountMs() const override { return now; }
    void sleepMs(uint32_t ms) override {
        const auto passed = std::max<uint64_t>(1, static_cast<uint64_t>(ms * pace));
        now += passed;
        slept += passed;
        if (!windows_.isVisible(WindowId::kEndSplash)) closingScreenGone = true;
        timeline_.add("sleep " + std::to_string(passed));
    }

    uint64_t now = 1000000;
    uint64_t slept = 0;
    double pace = 1.0;
    bool closingScreenGone = false;  // the closing screen was hidden during a sleep

  private:
    Timeline& timeline_;
    const WindowSet& windows_;
};

// A folder of its own, made current for the test and removed after it.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name)
        : previous_(std::filesystem::current_path()),
          path_(std::filesystem::temp_directory_path() /
                ("tunemate_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The shell over every fake above, in a scratch folder of its own.
struct ShellRig {
    explicit ShellRig(const std::string& name) : folder(name) {
        program.sequence().views().add(&lights);
    }

    ScratchFolder folder;
    RecordingEngine engine;
    Timeline timeline{engine};
    RecordingWindows windows{timeline};
    RecordingLights lights{[this](std::string line) { timeline.add(std::move(line)); }};
    RecordingInput input{timeline};
    ScriptedDialogs dialogs{timeline};
    FakeClock clock{timeline, windows};
    FakeDeviceList* devices = new FakeDeviceList;  // owned by the program
    RecordingHelp help;
    TuneMate program{engine, dialogs, windows,
                     ProgramSeams{.deviceLists = std::unique_ptr<MidiDeviceList>(devices),
                                  .inputControl = &input,
                                  .help = &help}};
    ProgramState& state = program.state();
    Shell shell{program, windows, clock};

    // As after start-up: every window there, the home folder known, nothing recorded yet.
    void started() {
        state.shell.HomeFolder = folder.path();
        windows.created.fill(true);
        windows.created[static_cast<size_t>(WindowId::kMidiSplash)] = false;
        timeline.clear();
    }

    std::vector<uint8_t> configBytes() const {
        std::ifstream in(folder.path() / kConfigFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Lists joined into one, for expected sequences built from pieces.
inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace tunemate::testing
