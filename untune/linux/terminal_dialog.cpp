/*
 * Draws the uninstaller's dialog as plain text on out_ and takes choices one line at a time from
 * in_, or from ScriptedAnswers without reading anything. Control texts sit in a map keyed by
 * control id. choose prints them around a numbered group list, then reads the target, a group
 * number and OK or Cancel. After the first OK, shown_ makes setItemText echo the step and item
 * lines as the work sets them. askYesNo matches known question texts to the scripted answers.
 */
#include "untune/linux/terminal_dialog.h"

#include <cctype>
#include <cstdlib>

#include "untune/dialog_texts.h"

namespace untune {

void TerminalDialog::setItemText(int id, const std::string& text) {
    texts_[id] = text;
    // Once the work runs, the step and the current item show as lines; the row of stars
    // does not need a terminal.
    if (shown_ && (id == id::CurrentStep || id == id::CurrentItem) && !text.empty()) {
        std::fprintf(out_, id == id::CurrentStep ? "%s\n" : "  %s\n", text.c_str());
        std::fflush(out_);
    }
}

std::string TerminalDialog::itemText(int id) const {
    auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
}

std::string TerminalDialog::selectedGroup() const {
    // selectGroup stores any index, so an out-of-range selection yields an empty name here instead
    // of an out-of-bounds read.
    if (selected_ < 0 || selected_ >= static_cast<int>(groups_.size())) return {};
    return groups_[selected_];
}

std::optional<std::string> TerminalDialog::readLine() {
    std::string line;
    int c;
    while ((c = std::fgetc(in_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    // Returns nullopt only at end of input with nothing read, so a last line without a newline
    // still counts. Trailing CR and spaces are trimmed, e.g. "ok \r" becomes "ok".
    if (c == EOF && line.empty()) return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

void TerminalDialog::showMessage(const std::string& text, const std::string& caption, Icon) {
    std::fprintf(out_, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(out_);
}

bool TerminalDialog::askYesNo(const std::string& text, const std::string& caption, Icon) {
    std::fprintf(out_, "%s: %s [y/n] ", caption.c_str(), text.c_str());
    bool yes = false;
    if (answers_) {
        // The question to prompt for each system file gets keepSystemFiles, and each system-file
        // question then gets No when keeping. Any question not matched here gets Yes.
        if (text == kDeleteTree) {
            yes = answers_->deleteTree;
        } else if (text == kPromptEach) {
            yes = answers_->keepSystemFiles;
        } else if (text == kSystemFile) {
            yes = !answers_->keepSystemFiles;
        } else {
            yes = true;
        }
        std::fprintf(out_, "%s\n", yes ? "y" : "n");
    } else {
        for (;;) {
            auto line = readLine();
            // End of input counts as No.
            if (!line) {
                std::fprintf(out_, "n\n");
                break;
            }
            // Only the first character is looked at, lowercased, so "Yes" and "nope" are accepted;
            // an empty line asks again.
            const std::string a =
                line->empty() ? "" : std::string(1, static_cast<char>(std::tolower((*line)[0])));
            if (a == "y" || a == "n") {
                yes = a == "y";
                break;
            }
            std::fprintf(out_, "Please answer y or n: ");
        }
    }
    std::fflush(out_);
    return yes;
}

bool TerminalDialog::choose() {
    std::fprintf(out_, "%s\n\n", title_.c_str());
    std::fprintf(out_, "%s\n%s\n", itemText(id::Explain1).c_str(), itemText(id::Explain2).c_str());
    std::fprintf(out_, "%s %s\n", itemText(id::TargetLabel).c_str(), itemText(id::Target).c_str());
    std::fprintf(out_, "%s\n%s\n", itemText(id::Explain3).c_str(), itemText(id::Explain4).c_str());
    std::fprintf(out_, "%s\n", itemText(id::GroupLabel).c_str());
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        std::fprintf(out_, " %c%zu %s\n", static_cast<int>(i) == selected_ ? '*' : ' ', i + 1,
                     groups_[i].c_str());
    }
    std::fprintf(out_, "%s\n%s\n", itemText(id::Notice).c_str(), itemText(id::Stars).c_str());
    // The scripted path prints the dialog and chooses OK, leaving the target and the group as they
    // were set.
    if (answers_) {
        std::fprintf(out_, "OK\n");
        shown_ = true;
        return true;
    }

    std::fprintf(out_, "%s [%s] ", itemText(id::TargetLabel).c_str(), itemText(id::Target).c_str());
    std::fflush(out_);
    auto target = readLine();
    if (!target) return false;
    // An empty line keeps the target shown in brackets.
    if (!target->empty()) texts_[id::Target] = *target;
    std::fprintf(out_, "%s [%d] ", itemText(id::GroupLabel).c_str(), selected_ + 1);
    std::fflush(out_);
    auto group = readLine();
    if (!group) return false;
    if (!group->empty()) {
        char* end = nullptr;
        const long n = std::strtol(group->c_str(), &end, 10);
        // The whole line must be a number from 1 to the group count: with three groups "2" selects
        // index 1, while "2x" or "0" keeps the current group.
        if (end && *end == '\0' && n >= 1 && n <= static_cast<long>(groups_.size())) {
            selected_ = static_cast<int>(n - 1);
        } else {
            std::fprintf(out_, "No group %s; keeping %s\n", group->c_str(),
                         selectedGroup().c_str());
        }
    }
    // Asks again until it gets ok/o or cancel/c in any case; end of input counts as Cancel.
    for (;;) {
        std::fprintf(out_, "OK or Cancel? [ok/cancel] ");
        std::fflush(out_);
        auto choice = readLine();
        if (!choice) return false;
        std::string c = *choice;
        for (auto& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (c == "ok" || c == "o") break;
        if (c == "cancel" || c == "c") return false;
    }
    shown_ = true;
    return true;
}

}  // namespace untune
