// Message boxes and beeps, as the logic asks for them. The screens show real boxes; tests
// record what was asked.
#pragma once

#include <optional>
#include <string>

namespace tunemate {

enum class BoxIcon { kNone, kExclamation, kQuestion, kInformation };
enum class BeepKind { kError, kDefault };
enum class Answer { kOk, kYes, kNo, kCancel };

class UserDialogs {
  public:
    virtual ~UserDialogs() = default;
    virtual void beep(BeepKind kind) = 0;
    // A box with an OK button.
    virtual void message(const std::string& text, const std::string& caption, BoxIcon icon) = 0;
    // A box with Yes, No and Cancel.
    virtual Answer askYesNoCancel(const std::string& text, const std::string& caption,
                                  BoxIcon icon) = 0;

    // The file dialogs. Both start in the current directory, list the files that `filter`
    // names ("description|pattern", e.g. "TUNEMATE   *.TMT|*.TMT") and add `defaultExtension`
    // to a name typed without one. The open dialog takes a typed name whether the file exists
    // or not; the save dialog asks before it lets an existing file be overwritten. They return
    // the chosen file's path, or nothing when the user cancelled.
    virtual std::optional<std::string> askOpenFile(const std::string& /*filter*/,
                                                   const std::string& /*defaultExtension*/) {
        return std::nullopt;
    }
    virtual std::optional<std::string> askSaveFile(const std::string& /*filter*/,
                                                   const std::string& /*defaultExtension*/) {
        return std::nullopt;
    }

    // The play/test window: once a Mate file has been chosen it asks whether the song is to
    // be played for real or tried out. It is not modal; its PLAY and TEST buttons answer
    // later. Hidden again when the chosen file cannot be read.
    virtual void showPlayTestQuestion() {}
    virtual void hidePlayTestQuestion() {}
};

}  // namespace tunemate
