// The whole uninstall through the real Win32 calls, against this Windows' (or Wine's) own
// registry and shell folders, with the dialog's questions answered by the test.
#include "untune/win32/win32_platform.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "untune/dialog_texts.h"
#include "untune/group_list.h"
#include "untune/uninstaller.h"
#include "untune/windows_layout.h"

namespace untune {
namespace {

namespace fs = std::filesystem;

class AnsweredWin32 : public Win32Platform {
  public:
    using Win32Platform::Win32Platform;
    std::map<int, std::string> texts;
    std::vector<std::string> groups, asked, messages;
    std::map<std::string, bool> answers;
    bool ended = false;

    void setTitle(const std::string&) override {}
    void setItemText(int id, const std::string& text) override { texts[id] = text; }
    std::string itemText(int id) override { return texts[id]; }
    void addGroup(const std::string& name) override { groups.push_back(name); }
    void selectGroup(int) override {}
    std::string selectedGroup() override { return "TuneMate Test"; }
    void endDialog() override { ended = true; }
    void showMessage(const std::string& text, const std::string&, Icon) override {
        messages.push_back(text);
    }
    bool askYesNo(const std::string& text, const std::string&, Icon) override {
        asked.push_back(text);
        auto it = answers.find(text);
        return it == answers.end() || it->second;
    }
};

bool keyExists(HKEY root, const std::string& key) {
    HKEY h;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

void makeKey(HKEY root, const std::string& key, const char* value = nullptr) {
    HKEY h;
    ASSERT_EQ(
        RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
        ERROR_SUCCESS)
        << key;
    if (value)
        RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       strlen(value) + 1);
    RegCloseKey(h);
}

void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST(Win32Uninstall, RemovesTheWholeInstallationFromTheRegistryAndTheShellFolders) {
    const fs::path scratch = fs::temp_directory_path() / "untune_win32";
    fs::remove_all(scratch);
    const fs::path target = scratch / "RurIvedo";
    const fs::path system = scratch / "SYSTEM";
    touch(target / "TuneMate" / "TuneMate.exe");
    touch(target / "TuneMate" / "MateFile" / "DEMO.TMT");
    touch(target / "ReadOnly.txt");
    SetFileAttributesA((target / "ReadOnly.txt").string().c_str(), FILE_ATTRIBUTE_READONLY);
    touch(system / "UNTUNE.exe");
    touch(scratch / "SELF.EXE");

    const auto programs = Win32Platform::specialFolder(CSIDL_PROGRAMS);
    const auto desktop = Win32Platform::specialFolder(CSIDL_DESKTOPDIRECTORY);
    ASSERT_TRUE(programs && desktop);
    const fs::path group = fs::path(*programs) / "TuneMate Test";
    for (const char* l : {"Uninstall TUNEMATE.LNK", "TuneMate.LNK", "TuneMate Uninstall.LNK"}) {
        touch(group / l);
    }
    touch(fs::path(*desktop) / "TuneMate.LNK");

    makeKey(HKEY_CLASSES_ROOT, "TuneMate\\shell\\TuneMate\\command", "TuneMate.exe %1");
    makeKey(HKEY_CLASSES_ROOT, "TuneMate\\DefaultIcon", "TuneMate.exe,0");
    makeKey(HKEY_CLASSES_ROOT, ".TMT", "TuneMate");
    makeKey(HKEY_CLASSES_ROOT, ".TMT\\ShellNew");
    const std::string appPath = std::string(kAppPathsKey) + "\\TuneMate.exe";
    makeKey(HKEY_LOCAL_MACHINE, appPath + "\\Path");
    const std::string entry = std::string(kUninstallKey) + "\\" + kUninstallEntry;
    makeKey(HKEY_LOCAL_MACHINE, entry, "TuneMate");

    AnsweredWin32 platform(
        Win32Paths{(scratch / "SELF.EXE").string(), scratch.string(), system.string()});
    platform.answers[std::string(kRestart)] = false;
    Uninstaller u(platform, target.string());
    u.initDialog();
    ASSERT_GE(platform.groups.size(), 2u);
    EXPECT_EQ(platform.groups.front(), "TuneMate");
    EXPECT_EQ(platform.groups.back(), "TuneMate");
    ASSERT_TRUE(u.ok());
    EXPECT_TRUE(platform.ended);
    EXPECT_TRUE(platform.messages.empty());

    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(system / "UNTUNE.exe"));
    EXPECT_FALSE(fs::exists(group));
    EXPECT_FALSE(fs::exists(fs::path(*desktop) / "TuneMate.LNK"));
    for (const char* k : {"TuneMate", ".ITM", ".TMT", ".ETM"}) {
        EXPECT_FALSE(keyExists(HKEY_CLASSES_ROOT, k)) << k;
    }
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, appPath));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, entry));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    // The program file goes at the next start, so the restart question came last.
    ASSERT_FALSE(platform.asked.empty());
    EXPECT_EQ(platform.asked.back(), kRestart);
    EXPECT_TRUE(u.restartNeeded());
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace untune
