/*
 * Plays MIDI files on a Sequencer. It plays either one file picked in a dialog, or, in auto play,
 * each file of the home folder's "MidiFile" folder in sorted order. Auto play is driven by four
 * fields, files_, listCount_, position_ and busy_. BitBtn1Click reads the list and calls PlayNext,
 * which opens and starts the file at position_ and turns both timers on. Timer2Timer then calls
 * PlayNext again once the sequencer has stopped playing. Stop, a changed list or the end of the
 * list turn the timers off and set position_ back to 0.
 */
#include "player/midi_player.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "core/device_config.h"

namespace tunemate {

namespace fs = std::filesystem;

namespace {

// The lambda takes unsigned char so that std::tolower never gets a negative char value, which it
// is not defined for.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::vector<std::string> ListMidiFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms never throw: a folder that cannot be opened, or a failed step, ends the
    // loop with the names gathered so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as not a regular file and is skipped.
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        // The size test leaves out a bare ".mid". For example, "Song.MID" ends in ".MID", which
        // lowers to ".mid" and is kept; "a.midi" is not.
        if (name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".mid") {
            names.push_back(name);
        }
    }
    // Names equal but for case are ordered by plain comparison, so "A.MID" comes before "a.mid"
    // and the order is fixed.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = Lower(a), lb = Lower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

MidiPlayer::MidiPlayer(ProgramState& state, UserDialogs& dialogs, Sequencer& sequencer)
    : state_(state), dialogs_(dialogs), sequencer_(sequencer) {}

// The current list is pushed at once, so a window set after ReadFileList still shows it.
void MidiPlayer::setView(PlayerView* view) {
    view_ = view;
    if (view_) view_->showFileList(files_);
}

void MidiPlayer::ReadFileList() {
    std::vector<std::string> names = ListMidiFiles(state_.shell.HomeFolder / "MidiFile");
    const bool first = !listRead_;
    listRead_ = true;
    // On a later reading, an unchanged list returns here and leaves auto play running.
    if (!first && names == files_) return;
    files_ = std::move(names);
    if (view_) view_->showFileList(files_);
    // The first reading fills the list; only later ones change it.
    if (!first) MidiFileListBoxChange();
}

// With both timers off and busy_ set, PlayNext returns at once. A cancelled dialog leaves it so
// until BitBtn1Click, BitBtn2Click or a changed list clears busy_.
void MidiPlayer::BitBtn3Click() {
    GoToFolder(state_, kMidiFolderKey);
    setTimers(false, false);
    busy_ = true;  // auto play can no longer advance
    setProgress(0);
    const std::optional<std::string> chosen =
        dialogs_.askOpenFile(std::string(kMidiFileFilter), std::string(kMidiFileExtension));
    if (!chosen) return;
    std::error_code ec;
    // The caption shows the absolute path; if that cannot be made, it shows the name as given.
    fs::path path = fs::absolute(*chosen, ec);
    if (ec) path = *chosen;
    showCaption(std::string(kPlayingCaptionPrefix) + path.string());
    currentFile_ = path.string();
    if (!openCurrent()) return;
    if (view_) view_->setProgressRange(sequencer_.length());
    // Only the progress timer runs, so a file chosen here never leads on to auto play.
    setTimers(true, false);
}

void MidiPlayer::MediaPlayer1Click() {
    GoToFolder(state_, kMidiFolderKey);
    // currentFile_ may also hold a glissando's name, since Glissando sets it.
    if (currentFile_.empty()) return;  // nothing chosen yet: the button has nothing to play
    if (!openCurrent()) return;
    if (view_) view_->setProgressRange(sequencer_.length());
    play();
}

void MidiPlayer::BitBtn1Click() {
    GoToFolder(state_, kMidiFolderKey);
    state_.link.releaseOutput();
    // The folder as it is now: files added or removed since the list was read count.
    ReadFileList();
    // PlayNext stops at the smaller of this count and the current size of files_.
    listCount_ = static_cast<int>(files_.size());
    busy_ = false;
    // position_ is not reset here, so auto play goes on from where it last stopped.
    PlayNext();
}

void MidiPlayer::PlayNext() {
    GoToFolder(state_, kMidiFolderKey);
    if (busy_) return;
    busy_ = true;
    // With 3 files and position_ 3: 3 > 2, so auto play ends, the timers go off and position_
    // returns to 0.
    if (position_ > listCount_ - 1 || position_ >= static_cast<int>(files_.size())) {
        setTimers(false, false);
        position_ = 0;
        busy_ = false;
        setProgress(0);
        return;
    }
    // The position moves on before the open, so a file that fails is skipped next time.
    currentFile_ = files_[static_cast<size_t>(position_)];
    ++position_;
    showCaption(std::string(kPlayingCaptionPrefix) + currentFile_);
    if (!openCurrent()) {
        // The position has moved on: the next tick of Timer2 finds nothing playing and goes
        // on with the next file, whether or not the timers ran before.
        setProgress(0);
        setTimers(true, true);
        return;
    }
    if (view_) view_->setProgressRange(sequencer_.length());
    setTimers(true, true);
    play();
}

void MidiPlayer::Timer1Timer() {
    setProgress(sequencer_.position());
}

// A tick every 5000 ms, so the gap between files can be up to five seconds. While a file plays,
// busy_ stays set; once it stops, busy_ is cleared so that PlayNext can go on.
void MidiPlayer::Timer2Timer() {
    if (sequencer_.playing()) {
        busy_ = true;
        return;
    }
    busy_ = false;
    PlayNext();
}

void MidiPlayer::BitBtn2Click() {
    sequencer_.stop();
    setTimers(false, false);
    position_ = 0;
    busy_ = false;
    setProgress(0);
}

void MidiPlayer::MidiFileListBoxChange() {
    setTimers(false, false);
    position_ = 0;
    busy_ = false;
    setProgress(0);
}

void MidiPlayer::CloseDeviceAndStopTimers() {
    sequencer_.close();
    setTimers(false, false);
}

void MidiPlayer::Glissando(GlissandoKind kind, TickClock& clock) {
    // The name is relative, so it is looked up in the process's current directory.
    const std::string name(kind == GlissandoKind::kStart ? kGlissandoUpName : kGlissandoDownName);
    currentFile_ = name;
    std::error_code ec;
    if (!fs::is_regular_file(name, ec)) return;
    // Only a glissando that is there takes the output from beatlink; without one the main
    // screen's output test still sounds.
    state_.link.releaseOutput();
    std::string error;
    // A glissando that cannot be played is left out without a word, as a missing one is.
    if (!sequencer_.open(name, state_.link.params().MidiOutDevice, error)) return;
    sequencer_.stop();
    if (!sequencer_.play(error)) return;
    // For a 2500 ms file the wait ends after at most 3500 ms, checked every 10 ms.
    const uint64_t deadline =
        clock.tickCountMs() + static_cast<uint64_t>(sequencer_.durationMs() + kGlissandoSpareMs);
    while (sequencer_.playing() && clock.tickCountMs() < deadline) clock.sleepMs(kGlissandoPollMs);
    // This stop also ends the notes of a glissando cut off by the deadline.
    sequencer_.stop();
}

bool MidiPlayer::openCurrent() {
    // The output is let go before the open, which asks for that same output device.
    state_.link.releaseOutput();
    std::string error;
    if (!sequencer_.open(currentFile_, state_.link.params().MidiOutDevice, error)) {
        showError(error);
        return false;
    }
    SendResetSequence(state_.link.engine());
    return true;
}

bool MidiPlayer::play() {
    std::string error;
    if (sequencer_.play(error)) return true;
    showError(error);
    return false;
}

void MidiPlayer::showError(const std::string& text) {
    dialogs_.beep(BeepKind::kError);
    dialogs_.message(text, std::string(kPlayerErrorCaption), BoxIcon::kExclamation);
}

void MidiPlayer::setTimers(bool progress, bool advance) {
    // With no timers set, it does nothing.
    if (!timers_) return;
    timers_->enableTimer(PlayerTimer::kProgress, progress);
    timers_->enableTimer(PlayerTimer::kAdvance, advance);
}

void MidiPlayer::showCaption(const std::string& caption) {
    if (view_) view_->showCaption(caption);
}

void MidiPlayer::setProgress(int64_t position) {
    if (view_) view_->setProgress(position);
}

}  // namespace tunemate
