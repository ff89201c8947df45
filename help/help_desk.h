// The Help menu and F1: which topic each request opens. Every screen's F1 runs SearchClick,
// which picks the topic of the screen in front.
#pragma once

#include <functional>

#include "core/help_viewer.h"
#include "core/shell_state.h"

namespace tunemate {

// All calls on the GUI thread.
class HelpDesk {
  public:
    // `viewer` gives what shows the topics; it may give null while there is none, and the
    // request is then dropped.
    HelpDesk(const ShellState& shell, std::function<HelpViewer*()> viewer)
        : shell_(shell), viewer_(std::move(viewer)) {}

    // Help, Contents: the "TUNEMATE" topic.
    void ContentsClick();
    // Help, Search for Help on (F1 on every screen): the topic of the screen in front.
    void SearchClick();
    // Help, How to Use Help.
    void HowtoUseHelp1Click();
    // The first start, with no configuration file yet: the introduction.
    void ShowIntroduction();

  private:
    void lookUp(std::string_view keyword);

    const ShellState& shell_;
    std::function<HelpViewer*()> viewer_;
};

}  // namespace tunemate
