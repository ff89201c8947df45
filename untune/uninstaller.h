// The uninstaller's dialog and the steps of OK, over the platform: fill the dialog, check the
// target, remove the application files, the shortcuts, the registrations, on request the
// target tree, the uninstall entry, and finally the uninstaller itself.
#pragma once

#include <set>
#include <string>

#include "untune/platform.h"
#include "untune/progress_row.h"

namespace untune {

class Uninstaller {
  public:
    Uninstaller(Platform& platform, std::string defaultTarget)
        : platform_(platform), defaultTarget_(std::move(defaultTarget)) {}

    // Sets the title and texts and fills the group list.
    void initDialog();
    // OK: returns true when the work is done and the dialog ended, false when the dialog stays
    // open for a corrected target.
    bool ok();
    // Cancel: ends the dialog; nothing is changed.
    void cancel();

    // Removes the tree at target, depth first, the target included. A link is removed as a
    // link and never followed; a folder that cannot be emptied is left after one attempt.
    // Returns whether the whole tree is gone.
    bool deleteTree(const std::string& target);

    // Deletes one file, once more with normal attributes if the first try fails.
    bool deleteOneFile(const std::string& path);

    // The system file treatment of one path.
    void systemFile(const std::string& path);

    // Whether a delayed deletion was scheduled in this run (the restart question follows it).
    bool restartNeeded() const { return restartNeeded_; }

  private:
    void tick();
    void show(const std::string& item);
    void runItems(const std::vector<Item>& items);
    void perform(const Action& action);
    bool removeFolder(const std::string& dir, int depth);
    bool refused(const std::string& target);
    std::string keptKey(const std::string& path);
    bool isKept(const std::string& path);

    Platform& platform_;
    std::string defaultTarget_;
    ProgressRow progress_;
    bool askedAboutSystemFiles_ = false;
    bool promptForEach_ = false;
    bool restartNeeded_ = false;
    std::set<std::string> kept_;  // system files the user chose to keep
};

}  // namespace untune
