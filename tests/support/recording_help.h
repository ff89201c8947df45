// A help viewer that shows nothing and keeps a line for each request, in order:
// "lookUp <keyword>" and "helpOnHelp". `onRequest` runs at each one, so a test can look at
// the program at that moment.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/help_viewer.h"

namespace tunemate::testing {

class RecordingHelp final : public HelpViewer {
  public:
    void lookUp(std::string_view keyword) override {
        requests.push_back("lookUp " + std::string(keyword));
        if (onRequest) onRequest();
    }
    void helpOnHelp() override {
        requests.push_back("helpOnHelp");
        if (onRequest) onRequest();
    }

    std::vector<std::string> requests;
    std::function<void()> onRequest;
};

}  // namespace tunemate::testing
