// The uninstaller on Windows: the dialog's controls, the file system, the registry, the
// shell's folders and its DDE server, and the delayed deletion.
#pragma once

#include <windows.h>

#include "untune/platform.h"

namespace untune {

struct Win32Paths {
    std::string selfPath;  // short form
    std::string windowsDirectory;
    std::string systemDirectory;
};

class Win32Platform : public Platform {
  public:
    explicit Win32Platform(Win32Paths paths) : paths_(std::move(paths)) {}
    // The paths of the running program and of this Windows.
    static Win32Paths gather();

    void setWindow(HWND dialog) { dialog_ = dialog; }

    void setTitle(const std::string& title) override;
    void setItemText(int id, const std::string& text) override;
    std::string itemText(int id) override;
    void addGroup(const std::string& name) override;
    void selectGroup(int index) override;
    std::string selectedGroup() override;
    void endDialog() override;
    void showMessage(const std::string& text, const std::string& caption, Icon icon) override;
    bool askYesNo(const std::string& text, const std::string& caption, Icon icon) override;

    std::optional<std::string> shellGroups() override;

    char separator() const override { return '\\'; }
    bool caseSensitivePaths() const override { return false; }
    bool directoryExists(const std::string& path) override;
    bool fileExists(const std::string& path) override;
    bool isLink(const std::string& path) override;
    std::string fullPath(const std::string& path) override;
    bool deleteFile(const std::string& path) override;
    void makeFileNormal(const std::string& path) override;
    bool removeLink(const std::string& path) override;
    bool removeDirectory(const std::string& path) override;
    std::optional<std::vector<DirEntry>> listDirectory(const std::string& path) override;
    std::vector<std::string> protectedFolders() override;

    bool deleteKey(RegRoot root, const std::string& key) override;
    bool clearDefaultValue(RegRoot root, const std::string& key) override;
    bool runTool(const std::vector<std::string>&) override { return false; }

    bool installationFound() override { return false; }
    Plan plan(const std::string& target, const std::string& group) override;
    SelfRemoval removeSelf(const std::string& path) override;
    std::string windowsDirectory() override { return paths_.windowsDirectory; }
    void restartSystem() override;

    // A shell folder by its CSIDL number (nullopt when the lookup fails).
    static std::optional<std::string> specialFolder(int csidl);

  private:
    Win32Paths paths_;
    HWND dialog_ = nullptr;
};

}  // namespace untune
