// Dialogs that show nothing and keep a line for each beep, box and question, in order:
// "beep error", "beep default", "box [text] [caption]" with " !" after a warning box, and
// "ask [text] [caption]". Questions get `answer`.
#pragma once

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
        return answer;
    }
    void clear() {
        log.clear();
        messages.clear();
    }

    Answer answer = Answer::kCancel;
    std::vector<std::string> log;
    std::vector<std::string> messages;  // the boxes' texts alone
};

}  // namespace tunemate::testing
