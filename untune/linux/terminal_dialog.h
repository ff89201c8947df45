// The uninstaller's dialog on a terminal: the same texts by control, the group list, OK and
// Cancel, and the questions, read from standard input or answered by the command line.
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "untune/platform.h"

namespace untune {

struct ScriptedAnswers {
    bool deleteTree = true;        // "Delete The Above Directory Structure?"
    bool keepSystemFiles = false;  // Yes to prompting for each, then No to each
};

class TerminalDialog {
  public:
    // Answers given: no input is read and OK is chosen at once. Without them every choice
    // is read from in, one line each; the end of input means Cancel or No.
    TerminalDialog(std::FILE* in, std::FILE* out, std::optional<ScriptedAnswers> answers)
        : in_(in), out_(out), answers_(answers) {}

    void setTitle(const std::string& title) { title_ = title; }
    void setItemText(int id, const std::string& text);
    std::string itemText(int id) const;
    void addGroup(const std::string& name) { groups_.push_back(name); }
    void selectGroup(int index) { selected_ = index; }
    std::string selectedGroup() const;
    void endDialog() { ended_ = true; }
    bool ended() const { return ended_; }
    void showMessage(const std::string& text, const std::string& caption, Icon icon);
    bool askYesNo(const std::string& text, const std::string& caption, Icon icon);

    // Shows the dialog and reads the target, the group and OK or Cancel. Returns true for OK.
    bool choose();
    bool scripted() const { return answers_.has_value(); }

  private:
    std::optional<std::string> readLine();

    std::FILE* in_;
    std::FILE* out_;
    std::optional<ScriptedAnswers> answers_;
    std::string title_;
    std::map<int, std::string> texts_;
    std::vector<std::string> groups_;
    int selected_ = 0;
    bool ended_ = false;
    bool shown_ = false;
    bool promptedEach_ = false;
};

}  // namespace untune
