// The MIDI file player: one file chosen by the user, or in auto play every file of the
// "MidiFile" folder one after the other, and the glissandi at start and exit. Plain logic
// over a sequencer device, the window's view and its two timers; the window calls it from
// its handlers and ticks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_state.h"
#include "core/tick_clock.h"
#include "core/user_dialogs.h"
#include "player/player_view.h"
#include "player/sequencer.h"

namespace tunemate {

inline constexpr std::string_view kPlayerCaption = "MIDI PLAYER";
inline constexpr std::string_view kPlayingCaptionPrefix = "MIDI PLAYER - ";
inline constexpr std::string_view kMidiFileFilter = "*.MID|*.MID";
inline constexpr std::string_view kMidiFileExtension = "MID";
inline constexpr std::string_view kPlayerErrorCaption = "ERROR";
inline constexpr std::string_view kGlissandoUpName = "Glisup.mid";
inline constexpr std::string_view kGlissandoDownName = "Glisdn.mid";
// How much longer than its length a glissando may take before the wait gives up on it.
inline constexpr int64_t kGlissandoSpareMs = 1000;
inline constexpr uint32_t kGlissandoPollMs = 10;

enum class GlissandoKind { kStart = 1, kEnd = 2 };

// The names of the standard MIDI files in `folder` (those ending ".mid" in any letter case),
// sorted without regard to letter case; none when the folder cannot be read.
std::vector<std::string> ListMidiFiles(const std::filesystem::path& folder);

// All calls on the GUI thread.
class MidiPlayer {
  public:
    // Everything given must outlive the player.
    MidiPlayer(ProgramState& state, UserDialogs& dialogs, Sequencer& sequencer);

    // The window, once it exists; null when it goes.
    void setView(PlayerView* view);
    void setTimers(PlayerTimers* timers) { timers_ = timers; }

    // Reads the "MidiFile" folder's list again and shows it; a list that changed stops auto
    // play as MidiFileListBoxChange does.
    void ReadFileList();
    const std::vector<std::string>& files() const { return files_; }

    // BitBtn3: choose one file; it is opened, not started.
    void BitBtn3Click();
    // The Play button: opens the current file again and plays it.
    void MediaPlayer1Click();
    // BitBtn1: auto play from where the last one left off.
    void BitBtn1Click();
    // Plays the next file of the list, or ends auto play after the last.
    void PlayNext();
    // BitBtn2: stops everything; the next auto play starts at the first file.
    void BitBtn2Click();
    // The file list changed: auto play stops and starts again at the first file.
    void MidiFileListBoxChange();
    void Timer1Timer();
    void Timer2Timer();

    // What leaving the main screen for the drum tabs or the combo does.
    void CloseDeviceAndStopTimers();
    // Plays "Glisup.mid" (start) or "Glisdn.mid" (end) from the current directory and waits,
    // handling nothing meanwhile, until it has played: at most its length and a second, on
    // `clock`. A missing file plays nothing and says nothing.
    void Glissando(GlissandoKind kind, TickClock& clock);

    // The auto-play state, for tests and the window.
    bool busy() const { return busy_; }
    int position() const { return position_; }
    int listCount() const { return listCount_; }
    const std::string& currentFile() const { return currentFile_; }

  private:
    // Opens the current file on the chosen output, once beatlink has let it go, and sends the
    // reset sequence; false, after the error box, when it cannot be opened.
    bool openCurrent();
    bool play();
    void showError(const std::string& text);
    void setTimers(bool progress, bool advance);
    void showCaption(const std::string& caption);
    void setProgress(int64_t position);

    ProgramState& state_;
    UserDialogs& dialogs_;
    Sequencer& sequencer_;
    PlayerView* view_ = nullptr;
    PlayerTimers* timers_ = nullptr;

    std::vector<std::string> files_;  // the list auto play plays
    bool listRead_ = false;
    int listCount_ = 0;  // files_ counted when auto play starts
    int position_ = 0;   // the list position of the next file to play
    bool busy_ = false;  // a file is starting or playing, or the user's choice rules
    std::string currentFile_;
};

}  // namespace tunemate
