#include "files/mate_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/device_config.h"

namespace tunemate {

namespace fs = std::filesystem;

namespace {

constexpr int kMissingFileBeeps = 3;

// The chosen name as a full path: the dialogs start in the "MateFile" folder, which is
// current while they run.
fs::path FullPath(const std::string& chosen) {
    std::error_code ec;
    fs::path path = fs::absolute(fs::path(chosen), ec);
    return ec ? fs::path(chosen) : path;
}

}  // namespace

MateFiles::MateFiles(ProgramState& state, DrumEditor& drums, ComboEditor& combo,
                     SequenceControl& sequence, UserDialogs& dialogs, MateFileView& view,
                     std::function<void()> panicAction, MateDisk* disk)
    : state_(state),
      drums_(drums),
      combo_(combo),
      sequence_(sequence),
      dialogs_(dialogs),
      view_(view),
      panicAction_(std::move(panicAction)),
      disk_(disk ? *disk : ownDisk_) {}

SaveResult MateFiles::Save() {
    GoToFolder(state_, kMateFolderKey);
    const std::optional<std::string> chosen =
        dialogs_.askSaveFile(std::string(kMateFileFilter), std::string(kMateFileExtension));
    if (!chosen) {
        state_.shell.Modified = false;
        GoToFolder(state_, kHomeFolderKey);
        return SaveResult::kCancelled;
    }
    const fs::path path = FullPath(*chosen);

    const std::optional<std::uintmax_t> free = disk_.freeBytes(path.parent_path());
    if (!free) {
        dialogs_.beep(BeepKind::kError);
        dialogs_.message(std::string(kFreeSpaceUnknownText), std::string(kFreeSpaceUnknownCaption),
                         BoxIcon::kExclamation);
    } else if (*free < kMinFreeBytes) {
        dialogs_.beep(BeepKind::kError);
        dialogs_.message(std::string(kDiskFullText), std::string(kDiskFullCaption),
                         BoxIcon::kExclamation);
        return SaveResult::kNoSpace;
    }

    const MateWriteResult file = WriteMateFile(state_);
    const std::string error = disk_.replace(path, file.bytes);
    if (!error.empty()) {
        // The changes are not in any file: they stay unsaved, and the user is told.
        dialogs_.beep(BeepKind::kError);
        dialogs_.message(path.string() + " cannot be saved!\n" + error,
                         std::string(kSaveFailedCaption), BoxIcon::kExclamation);
        GoToFolder(state_, kHomeFolderKey);
        return SaveResult::kFailed;
    }
    view_.showFileName(path.string());
    if (!file.droppedComboSteps.empty()) {
        dialogs_.beep(BeepKind::kDefault);
        dialogs_.message(std::string(kCellLeftOutText), std::string(kCellLeftOutCaption),
                         BoxIcon::kExclamation);
    }
    state_.shell.Modified = false;
    GoToFolder(state_, kHomeFolderKey);
    return SaveResult::kSaved;
}

SaveChangesResult MateFiles::SaveChangesQuestion() {
    if (!state_.shell.Modified) return SaveChangesResult::kGoOn;
    bool saveFailed = false;
    for (;;) {
        const Answer answer = dialogs_.askYesNoCancel(
            std::string(kSaveChangesText), std::string(kSaveChangesCaption), BoxIcon::kQuestion);
        if (answer != Answer::kYes) {
            // The first time, Cancel goes on like No. After a save that did not happen it
            // is the way back to the work.
            return saveFailed && answer == Answer::kCancel ? SaveChangesResult::kStay
                                                           : SaveChangesResult::kGoOn;
        }
        if (Save() == SaveResult::kSaved) return SaveChangesResult::kGoOn;
        // A cancelled dialog clears the flag; the work is still not in any file.
        state_.shell.Modified = true;
        saveFailed = true;
    }
}

OpenResult MateFiles::Open(const std::optional<std::string>& given) {
    sequence_.StopSequence();
    if (state_.shell.Modified && SaveChangesQuestion() == SaveChangesResult::kStay) {
        GoToFolder(state_, kHomeFolderKey);
        return OpenResult::kAbandoned;
    }

    GoToFolder(state_, kMateFolderKey);
    const std::optional<std::string> chosen =
        given ? given
              : dialogs_.askOpenFile(std::string(kMateFileFilter), std::string(kMateFileExtension));
    if (!chosen) {
        finishOpen(0);
        return OpenResult::kCancelled;
    }
    dialogs_.showPlayTestQuestion();
    const fs::path path = FullPath(*chosen);
    const std::optional<std::vector<uint8_t>> bytes = disk_.read(path);
    if (!bytes) {
        // The patterns stay as they were; so does the current folder, "MateFile".
        dialogs_.hidePlayTestQuestion();
        missingFile(path.string());
        return OpenResult::kMissing;
    }

    drums_.ClearDrums();
    combo_.New(nullptr);  // nothing is unsaved now: the drums' clear counts as saved
    view_.showFileName(path.string());
    if (panicAction_) panicAction_();
    drums_.ClearDrums();
    combo_.Reset();

    const MateReadResult read = ReadMateFile(*bytes, state_, drums_, view_);

    view_.showAutoVoices(state_.live.AutoVoices);
    for (int part = 1; part <= kComboParts; ++part) {
        view_.showPartPan(part, state_.combo.ComboPans[part]);
    }
    // A file that ends before its parts table leaves the through channel as it was. The
    // configuration file keeps the file's channel: every move between the screens reads the
    // through channel from there again.
    if (read.throughChannelRead) {
        state_.input.ThroughChannel = state_.combo.ComboChannels[0];
        WriteConfiguration(state_);
    }
    view_.selectThroughChannel(state_.input.ThroughChannel);

    finishOpen(read.lastTabDrum < 0 ? 0 : read.lastTabDrum);
    return OpenResult::kOpened;
}

void MateFiles::finishOpen(int32_t tabDrum) {
    drums_.ApplyBars();
    drums_.ApplyTimeSignature();
    state_.drums.EditDrum = tabDrum;
    view_.selectDrumTab(tabDrum);
    combo_.Refresh();
    state_.shell.Modified = false;
    GoToFolder(state_, kHomeFolderKey);
}

void MateFiles::missingFile(const std::string& path) {
    for (int i = 0; i < kMissingFileBeeps; ++i) dialogs_.beep(BeepKind::kDefault);
    dialogs_.message(path + std::string(kMissingFileSuffix), std::string(kMissingFileCaption),
                     BoxIcon::kExclamation);
}

OpenResult MateFiles::MergeDrums() {
    ComboPattern& combo = state_.combo;
    const auto cells = combo.ComboCells;
    const auto volumes = combo.ComboVolumes;
    const auto programs = combo.ComboPrograms;
    const auto channels = combo.ComboChannels;
    const int32_t throughChannel = state_.input.ThroughChannel;

    const OpenResult result = Open();

    combo.ComboCells = cells;
    combo.ComboVolumes = volumes;
    // Entries 0..7 of both: the parts, the through part and the spares.
    std::copy_n(programs.begin(), 8, combo.ComboPrograms.begin());
    combo.ComboChannels = channels;
    // The through channel is kept with the parts' channels, so that what plays and what the
    // next save writes agree.
    state_.input.ThroughChannel = throughChannel;
    view_.selectThroughChannel(throughChannel);
    combo_.Refresh();
    // The drums of one file with the accompaniment of another are in no file yet.
    if (result == OpenResult::kOpened) state_.shell.Modified = true;
    return result;
}

}  // namespace tunemate
