// What shows the help topics. The program asks for a topic by keyword, as the Help menu, F1
// and the first start do; the real viewer is a window of its own, a test viewer records what
// was asked.
#pragma once

#include <string_view>

namespace tunemate {

// All calls on the GUI thread.
class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    // Looks `keyword` up by its first letters, whatever their case: the one topic it names
    // comes up, or the index when it names none or several.
    virtual void lookUp(std::string_view keyword) = 0;
    // How to use the help itself.
    virtual void helpOnHelp() = 0;
};

}  // namespace tunemate
