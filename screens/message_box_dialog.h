// Message boxes and beeps on the screen.
#pragma once

#include "core/user_dialogs.h"

namespace tunemate {

// The message and ask methods each block in a modal Qt dialog until it is closed; beep returns at
// once.
class MessageBoxDialogs final : public UserDialogs {
  public:
    // The kind makes no difference; every kind sounds the same.
    void beep(BeepKind kind) override;
    void message(const std::string& text, const std::string& caption, BoxIcon icon) override;
    Answer askYesNoCancel(const std::string& text, const std::string& caption,
                          BoxIcon icon) override;
    std::optional<std::string> askOpenFile(const std::string& filter,
                                           const std::string& extension) override;
    std::optional<std::string> askSaveFile(const std::string& filter,
                                           const std::string& extension) override;
};

}  // namespace tunemate
