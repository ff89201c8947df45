// Opening and saving Mate files: the File menu's Open and Save, the OPEN FILE and SAVE FILE
// buttons of the drum tabs and combo screens, the combo screen's MERGE DRUMS, and the
// save-changes question that Open and Exit ask. Plain logic over the dialogs, the screens'
// view, the disk and the editors that own the patterns.
//
// For the program object:
//   MateFiles files(state, drumEditor, comboEditor, sequence, dialogs, view, panicAction);
//   OpenItemClick  -> files.Open();          MergeDrumsButton -> files.MergeDrums();
//   a Mate file named when the program starts -> files.Open(path);
//   SaveItemClick  -> files.Save();          NewAll           -> comboEditor.New([&] {
//   files.Save(); }); Exit           -> if (files.SaveChangesQuestion() ==
//   SaveChangesResult::kStay) the program
//                     goes on running (Exiting back to false); otherwise the exit goes on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "combo/combo_edit.h"
#include "core/program_state.h"
#include "core/user_dialogs.h"
#include "drums/drum_edit.h"
#include "drums/sequence_control.h"
#include "files/mate_disk.h"
#include "files/mate_file.h"

namespace tunemate {

inline constexpr std::string_view kSaveChangesText = "Save Changes?";
inline constexpr std::string_view kSaveChangesCaption = "Confimation";
inline constexpr std::string_view kFreeSpaceUnknownText = "Can not read disk free area!";
inline constexpr std::string_view kFreeSpaceUnknownCaption = "ERROR";
inline constexpr std::string_view kDiskFullText = "NOT ENOUGH DISK SPACE!";
inline constexpr std::string_view kDiskFullCaption = "DISK FULL";
inline constexpr std::string_view kMissingFileSuffix = " does not exist!";
inline constexpr std::string_view kMissingFileCaption = "WARNING";
inline constexpr std::string_view kSaveFailedCaption = "ERROR";
inline constexpr std::string_view kCellLeftOutText =
    "The combo cell of bar 8, position 29 cannot be kept in a Mate file and was left out!";
inline constexpr std::string_view kCellLeftOutCaption = "WARNING";
// A save needs at least this much free space on the drive.
inline constexpr std::uintmax_t kMinFreeBytes = 1024;

enum class SaveResult {
    kSaved,      // the file holds the program's state
    kCancelled,  // the user cancelled the dialog
    kNoSpace,    // too little free space: nothing was written
    kFailed,     // the file could not be written; the file that was there is untouched
};

enum class OpenResult {
    kOpened,     // the file's accompaniment replaced the one in memory
    kCancelled,  // the user cancelled the dialog: the patterns are as they were
    kMissing,    // the chosen file could not be read: the patterns are as they were
    kAbandoned,  // a save of the changes failed and the user chose to keep working
};

enum class SaveChangesResult {
    kGoOn,  // saved, nothing to save, or the user chose to go on without saving
    kStay,  // a save of the changes did not happen and the user chose not to go on
};

// All calls on the GUI thread. Everything given must outlive this object.
class MateFiles {
  public:
    // `panicAction` is the main screen's panic action. `disk` is the real disk unless a
    // test gives its own.
    MateFiles(ProgramState& state, DrumEditor& drums, ComboEditor& combo, SequenceControl& sequence,
              UserDialogs& dialogs, MateFileView& view, std::function<void()> panicAction,
              MateDisk* disk = nullptr);

    // Stops the sequence, asks the save-changes question when there are unsaved changes,
    // then lets the user choose a file and replaces the accompaniment with it, telling
    // beatlink everything on the way. Whether or not a file was chosen, the bar count and
    // time signature are applied again, a drum tab is selected, the combo screen is
    // refreshed and the changes count as saved. `given`, a file named when the program was
    // started (best a full path), takes the place of the dialog's answer.
    OpenResult Open(const std::optional<std::string>& given = std::nullopt);
    // Lets the user choose a file and writes the accompaniment to it, after checking the
    // free space. A cancelled dialog counts as saved, as the user chose not to save; a failed
    // save is reported and leaves the changes unsaved.
    SaveResult Save();
    // Opens a file for its drums and settings while keeping the combo cells, their volumes,
    // the parts' programs and channels and the through channel; the result is unsaved work.
    OpenResult MergeDrums();
    // "Save Changes?" when there are unsaved changes. Yes saves; No and Cancel go on without
    // saving. When the save does not happen (cancelled, full disk, failure) the question
    // comes again: Yes tries again, No goes on without saving, Cancel stays.
    SaveChangesResult SaveChangesQuestion();

  private:
    void missingFile(const std::string& path);
    // What every Open does at its end, also after a cancelled dialog.
    void finishOpen(int32_t tabDrum);

    ProgramState& state_;
    DrumEditor& drums_;
    ComboEditor& combo_;
    SequenceControl& sequence_;
    UserDialogs& dialogs_;
    MateFileView& view_;
    std::function<void()> panicAction_;
    MateDisk ownDisk_;
    MateDisk& disk_;
};

}  // namespace tunemate
