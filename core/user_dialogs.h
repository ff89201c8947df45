// Message boxes and beeps, as the logic asks for them. The screens show real boxes; tests
// record what was asked.
#pragma once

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
};

}  // namespace tunemate
