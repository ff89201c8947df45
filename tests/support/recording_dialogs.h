// Dialogs that show nothing and keep a line for each beep, box and question, in order:
// "beep error", "beep default", "box [text] [caption]" with " !" after a warning box, and
// "ask [text] [caption]", "open dialog [filter] [extension]", "save dialog [filter]
// [extension]", "play/test shown" and "play/test hidden". Questions get `answer`, or the
// next of `answers` while there are any; the file dialogs return `openFile` and `saveFile`.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/user_dialogs.h"

namespace tunemate::testing {

class RecordingDialogs final : public UserDialogs {
  public:
    void beep(BeepKind kind) override {
        log.push_back(kind == BeepKind::kError ? "beep error" : "beep default");
    }
    void message(const std::string& text, const std::string& caption, BoxIcon icon) override {
        log.push_back("box [" + text + "] [" + caption + "]" +
                      (icon == BoxIcon::kExclamation ? " !" : ""));
        messages.push_back(text);
    }
    Answer askYesNoCancel(const std::string& text, const std::string& caption, BoxIcon) override {
        log.push_back("ask [" + text + "] [" + caption + "]");
        if (answers.empty()) return answer;
        const Answer next = answers.front();
        answers.pop_front();
        return next;
    }
    std::optional<std::string> askOpenFile(const std::string& filter,
                                           const std::string& extension) override {
        log.push_back("open dialog [" + filter + "] [" + extension + "]");
        return openFile;
    }
    std::optional<std::string> askSaveFile(const std::string& filter,
                                           const std::string& extension) override {
        log.push_back("save dialog [" + filter + "] [" + extension + "]");
        return saveFile;
    }
    void showPlayTestQuestion() override { log.push_back("play/test shown"); }
    void hidePlayTestQuestion() override { log.push_back("play/test hidden"); }
    void clear() {
        log.clear();
        messages.clear();
    }

    Answer answer = Answer::kCancel;
    std::deque<Answer> answers;
    std::optional<std::string> openFile;  // nothing: the dialog is cancelled
    std::optional<std::string> saveFile;
    std::vector<std::string> log;
    std::vector<std::string> messages;  // the boxes' texts alone
};

}  // namespace tunemate::testing
