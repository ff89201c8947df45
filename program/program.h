// The program itself, with no screen: one object that owns the program state and every
// editor and player, built once by main (and by the tests' rigs) and handed to the screens.
// Screens call its operations from their handlers and register as views of the subsystems
// they show; the steps of the clock and the keys of the keyboard come straight here.
#pragma once

#include <cstdint>
#include <memory>

#include "combo/combo_compose.h"
#include "combo/combo_edit.h"
#include "core/program_state.h"
#include "core/screen_moves.h"
#include "core/user_dialogs.h"
#include "core/window_set.h"
#include "devices/device_list.h"
#include "devices/device_setup.h"
#include "drums/change_drum.h"
#include "drums/drum_bar_tools.h"
#include "drums/drum_edit.h"
#include "drums/drum_grid.h"
#include "drums/sequence_control.h"
#include "engine/engine.h"
#include "files/mate_files.h"
#include "help/help_desk.h"
#include "live/handle_input.h"
#include "live/midi_input.h"
#include "player/midi_player.h"
#include "player/sequencer.h"
#include "program/accompaniment.h"

namespace tunemate {

// What the program is built over besides the engine, the dialogs and the windows. Each left
// empty is the machine's own.
struct ProgramSeams {
    std::unique_ptr<MidiInputDevice> inputDevice = nullptr;  // the keyboard's device
    std::unique_ptr<MidiDeviceList> deviceLists = nullptr;   // the device set-up's lists
    // What the shell and the set-up open, start, stop and close; null: the keyboard's input.
    InputControl* inputControl = nullptr;
    SecondsClock seconds = WallClockSeconds;  // what reseeds the dice
    // What the MIDI file player plays files on; null: FluidSynth's player, owned by the
    // program.
    Sequencer* sequencer = nullptr;
    HelpViewer* help = nullptr;               // what shows the help; null: the windows' own
};

inline constexpr std::string_view kOutputLostText =
    "The MIDI output has gone away.\nTuneMate plays on and takes it back\nas soon as it is there "
    "again.";
inline constexpr std::string_view kOutputLostCaption = "MIDI OUT LOST";

// All calls on the GUI thread.
class TuneMate {
  public:
    // `windows` is the set of screens, which are built after this object and find it.
    // Everything given must outlive this object.
    TuneMate(Engine& engine, UserDialogs& dialogs, WindowSet& windows, ProgramSeams seams = {});
    ~TuneMate();
    TuneMate(const TuneMate&) = delete;
    TuneMate& operator=(const TuneMate&) = delete;

    ProgramState& state() { return state_; }
    UserDialogs& dialogs() { return dialogs_; }

    // The drum pattern's operations and the drum tabs screen's bar tools.
    DrumEditor& drumEditor() { return drumEditor_; }
    DrumBarTools& drumBarTools() { return drumBarTools_; }
    // The drum grid screen's rows, cells and bar; the drum list's selection and moves.
    DrumGrid& drumGrid() { return drumGrid_; }
    DrumList& drumList() { return drumList_; }
    // Starting, stopping and silencing the sequence; its views are the lights.
    SequenceControl& sequence() { return sequence_; }
    // The combo pattern's operations, and what the combo screen's controls do.
    ComboEditor& comboEditor() { return comboEditor_; }
    ComboComposer& comboComposer() { return comboComposer_; }
    // The keyboard: its device, the handler of every message, and the accompaniment behind
    // the handler (chord recognition, auto notes, the combo step player).
    MidiInput& midiInput() { return midiInput_; }
    // Opening, starting, stopping and closing the input, as the shell and the set-up ask.
    InputControl& inputControl() { return inputControl_; }
    InputHandler& inputHandler() { return inputHandler_; }
    Accompaniment& accompaniment() { return accompaniment_; }
    // The main screen's MIDI device set-up.
    DeviceSetup& deviceSetup() { return deviceSetup_; }
    // Opening, saving and merging Mate files, and the save-changes question.
    MateFiles& mateFiles() { return mateFiles_; }
    // The MIDI file player and the glissandi.
    MidiPlayer& player() { return player_; }

    // The Help menu and F1 of every screen.
    HelpDesk& help() { return help_; }

    // The moves between the screens, given by the shell once it exists.
    ScreenMoves& moves() { return *moves_; }
    void setMoves(ScreenMoves* moves) { moves_ = moves; }

    // One StepTick from the clock: the drum step, then the combo step (unless it went ahead
    // with the step's StepPrepare).
    void OnStepTick(int32_t step, uint64_t tag = 0) { accompaniment_.OnStepTick(step, tag); }
    void OnStepPrepare(int32_t step, uint64_t tag) { accompaniment_.OnStepPrepare(step, tag); }
    // One message from the keyboard, packed as status | key << 8 | velocity << 16.
    void OnMidiInput(uint32_t packed) { inputHandler_.HandleInput(packed); }

    // The main screen's panic (Space): closes any open device set-up, all notes off, the
    // player window back over the main screen.
    void PanicBtnClick();
    // What creating the combo screen does: the live input opened and started, the library's
    // output taken, the combo pattern reset and shown, the octave bases at middle C.
    void ComboScreenCreated();
    // Reloads the device settings, then has the library take its output device (248).
    void TakeOutput();
    // Looks at the output device: once it is lost the player is told, once; the library
    // takes it back by itself. Run about once a second.
    void CheckOutput();

  private:
    // What the Mate files show goes to the screens that follow the drums and the combo.
    class FilesOnScreens final : public MateFileView {
      public:
        FilesOnScreens(DrumEditor& drums, ComboEditor& combo) : drums_(drums), combo_(combo) {}
        void moveTempoBar(int bpm) override { drums_.views().showTempo(bpm); }
        void showSplitPoint(int splitPoint) override { combo_.views().showSplitPoint(splitPoint); }
        void showDamp(bool on) override { combo_.views().showDamp(on); }
        void showAutoVoices(int voices) override { combo_.views().showAutoVoices(voices); }
        void showPartPan(int part, int position) override {
            combo_.views().showPan(part, position);
        }
        void selectThroughChannel(int channel) override {
            combo_.views().showThroughChannel(channel);
        }
        void showFileName(std::string_view path) override { combo_.views().showFileName(path); }
        void selectDrumTab(int drum) override { drums_.views().selectDrumTab(drum); }

      private:
        DrumEditor& drums_;
        ComboEditor& combo_;
    };

    // The dialogs of the Mate files: the program's own, and the play/test window as the
    // question that follows a chosen file.
    class FilesDialogs final : public UserDialogs {
      public:
        FilesDialogs(UserDialogs& dialogs, WindowSet& windows)
            : dialogs_(dialogs), windows_(windows) {}
        void beep(BeepKind kind) override { dialogs_.beep(kind); }
        void message(const std::string& text, const std::string& caption, BoxIcon icon) override {
            dialogs_.message(text, caption, icon);
        }
        Answer askYesNoCancel(const std::string& text, const std::string& caption,
                              BoxIcon icon) override {
            return dialogs_.askYesNoCancel(text, caption, icon);
        }
        std::optional<std::string> askOpenFile(const std::string& filter,
                                               const std::string& extension) override {
            return dialogs_.askOpenFile(filter, extension);
        }
        std::optional<std::string> askSaveFile(const std::string& filter,
                                               const std::string& extension) override {
            return dialogs_.askSaveFile(filter, extension);
        }
        void showPlayTestQuestion() override { windows_.showCentred(WindowId::kMidCheckForm); }
        void hidePlayTestQuestion() override { windows_.hide(WindowId::kMidCheckForm); }

      private:
        UserDialogs& dialogs_;
        WindowSet& windows_;
    };

    // The combo screen's refresh follows every change of the time signature.
    class ComboFollowsDrums final : public DrumPatternView {
      public:
        explicit ComboFollowsDrums(ComboEditor& combo) : combo_(combo) {}
        void refreshCombo() override { combo_.Refresh(); }

      private:
        ComboEditor& combo_;
    };

    ProgramState state_;
    UserDialogs& dialogs_;
    WindowSet& windows_;
    MidiInput midiInput_;
    InputControl& inputControl_;
    DeviceSetup deviceSetup_;
    SequenceControl sequence_;
    Accompaniment accompaniment_;
    InputHandler inputHandler_;
    DrumEditor drumEditor_;
    DrumBarTools drumBarTools_;
    DrumGrid drumGrid_;
    DrumList drumList_;
    ComboEditor comboEditor_;
    ComboComposer comboComposer_;
    ComboFollowsDrums comboFollowsDrums_;
    FilesOnScreens filesOnScreens_;
    FilesDialogs filesDialogs_;
    MateFiles mateFiles_;
    HelpDesk help_;
    ScreenMoves* moves_ = nullptr;
    bool outputLostShown_ = false;
    std::unique_ptr<Sequencer> ownSequencer_;  // when the seams gave none
    MidiPlayer player_;
};

}  // namespace tunemate
