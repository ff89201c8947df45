// The uninstaller on Linux: the terminal dialog, the files of the installed layout under the
// prefix (or a scratch root), and the system's tools.
#pragma once

#include "untune/linux/terminal_dialog.h"
#include "untune/linux_layout.h"
#include "untune/local_files.h"

namespace untune {

// Sends every dialog call on to the TerminalDialog and takes the file operations from LocalFiles.
// The shell group, registry, Windows folder and restart calls do nothing here and return nullopt,
// false or an empty string.
class LinuxPlatform : public LocalFiles {
  public:
    // The dialog is held by reference, so it must outlive this object; the paths are moved in and
    // kept for the object's whole life.
    LinuxPlatform(TerminalDialog& dialog, LinuxPaths paths)
        : dialog_(dialog), paths_(std::move(paths)) {}

    void setTitle(const std::string& title) override { dialog_.setTitle(title); }
    void setItemText(int id, const std::string& text) override { dialog_.setItemText(id, text); }
    std::string itemText(int id) override;
    void addGroup(const std::string& name) override { dialog_.addGroup(name); }
    void selectGroup(int index) override { dialog_.selectGroup(index); }
    std::string selectedGroup() override { return dialog_.selectedGroup(); }
    void endDialog() override { dialog_.endDialog(); }
    void showMessage(const std::string& text, const std::string& caption, Icon icon) override {
        dialog_.showMessage(text, caption, icon);
    }
    bool askYesNo(const std::string& text, const std::string& caption, Icon icon) override {
        return dialog_.askYesNo(text, caption, icon);
    }

    // There are no shell groups to offer on Linux, so this always returns nullopt.
    std::optional<std::string> shellGroups() override { return std::nullopt; }
    std::vector<std::string> protectedFolders() override;
    // No registry exists on Linux, so both registry calls report that nothing was removed.
    bool deleteKey(RegRoot, const std::string&) override { return false; }
    bool clearDefaultValue(RegRoot, const std::string&) override { return false; }
    bool runTool(const std::vector<std::string>& args) override;
    bool installationFound() override;
    Plan plan(const std::string& target, const std::string& group) override;
    SelfRemoval removeSelf(const std::string& path) override;
    std::string windowsDirectory() override { return {}; }
    void restartSystem() override {}

    // Whether the dpkg database says path belongs to the package "tunemate".
    static bool packageOwns(const std::string& path);

  private:
    // Shared with main, which reads ended() and calls choose() on the same dialog between the
    // uninstaller's calls.
    TerminalDialog& dialog_;
    LinuxPaths paths_;
};

}  // namespace untune
