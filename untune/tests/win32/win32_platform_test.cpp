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

// Real Win32 files, registry and shell folders, with the dialog replaced by maps and lists;
// questions are recorded, and any question not in answers is answered yes.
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
    // The group the test builds under Programs, so the plan's task bar step works on it.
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
    // Opened read-only just to test presence; any failure counts as missing.
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

// Creates the key and, when a value is given, writes it as the key's default string, with the
// terminating null counted in the size.
void makeKey(HKEY root, const std::string& key, const char* value = nullptr) {
    HKEY h;
    // An ASSERT inside a void helper returns from the helper only, not from the calling test.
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
    // Writes into the real Programs and Desktop folders and into HKCR and HKLM, so it needs rights
    // to change those.
    const fs::path scratch = fs::temp_directory_path() / "untune_win32";
    fs::remove_all(scratch);
    const fs::path target = scratch / "RurIvedo";
    const fs::path system = scratch / "SYSTEM";
    touch(target / "TuneMate" / "TuneMate.exe");
    touch(target / "TuneMate" / "MateFile" / "DEMO.TMT");
    touch(target / "ReadOnly.txt");
    // A read-only file the tree walk must still delete.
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
    // .ITM and .ETM are not created here but are checked absent afterwards.
    makeKey(HKEY_CLASSES_ROOT, ".TMT", "TuneMate");
    makeKey(HKEY_CLASSES_ROOT, ".TMT\\ShellNew");
    const std::string appPath = std::string(kAppPathsKey) + "\\TuneMate.exe";
    makeKey(HKEY_LOCAL_MACHINE, appPath + "\\Path");
    const std::string entry = std::string(kUninstallKey) + "\\" + kUninstallEntry;
    makeKey(HKEY_LOCAL_MACHINE, entry, "TuneMate");

    // Points the platform's own file and system folder into the scratch tree instead of the live
    // system.
    AnsweredWin32 platform(
        Win32Paths{(scratch / "SELF.EXE").string(), scratch.string(), system.string()});
    // Every other question, tree and system files included, is answered yes by default.
    platform.answers[std::string(kRestart)] = false;
    Uninstaller u(platform, target.string());
    u.initDialog();
    // At least the two TuneMate entries, first and last, around whatever groups the shell reports.
    ASSERT_GE(platform.groups.size(), 2u);
    EXPECT_EQ(platform.groups.front(), "TuneMate");
    EXPECT_EQ(platform.groups.back(), "TuneMate");
    ASSERT_TRUE(u.ok());
    EXPECT_TRUE(platform.ended);
    // No message was shown, so the shell folders were found and the target checks passed.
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
    // Only the entry goes; the uninstall key above it stays.
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    // The program file goes at the next start, so the restart question came last.
    ASSERT_FALSE(platform.asked.empty());
    EXPECT_EQ(platform.asked.back(), kRestart);
    EXPECT_TRUE(u.restartNeeded());
    fs::remove_all(scratch);
}

TEST(DialogTemplate, Template200HoldsItsFourteenControlsAt345By165Units) {
    // Reads dialog template 200, linked into the test program, as a plain DLGTEMPLATE, which is
    // the layout these fields assume.
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(200), MAKEINTRESOURCEA(5));  // RT_DIALOG
    ASSERT_NE(found, nullptr);
    const auto* dlg = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->cx, 345);
    EXPECT_EQ(dlg->cy, 165);
    EXPECT_EQ(dlg->cdit, 14);
    // DS_SETFONT means the template carries its font; without WS_CHILD it is a top-level dialog.
    EXPECT_TRUE(dlg->style & DS_SETFONT);
    EXPECT_FALSE(dlg->style & WS_CHILD);
}

// Returns FALSE for every message, leaving all handling to the dialog manager, so only the
// uninstaller fills the controls.
INT_PTR CALLBACK quietDialog(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

TEST(DialogTemplate, TheUninstallerFillsTheRealDialog) {
    HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(200), nullptr,
                                  quietDialog, 0);
    // Without a window system the dialog cannot be created, so the test is skipped.
    if (!dlg) GTEST_SKIP() << "no window system here";
    Win32Platform platform(Win32Paths{});
    // Binds the platform to the created dialog, so item and group calls reach its real controls.
    platform.setWindow(dlg);
    Uninstaller u(platform, std::string(kDefaultTarget));
    u.initDialog();
    char text[300] = {};
    GetWindowTextA(dlg, text, sizeof text);
    EXPECT_STREQ(text, "TUNEMATE - Auto Accompaniment for MIDI Rurivedos");
    GetDlgItemTextA(dlg, 151, text, sizeof text);
    EXPECT_STREQ(text, "This Software Package will be removed from the directory shown below.");
    EXPECT_EQ(platform.itemText(106), "C:\\RurIvedo");
    EXPECT_EQ(platform.selectedGroup(), "TuneMate");
    // Combo box 107 holds the group list, at least the two TuneMate entries.
    EXPECT_GE(SendDlgItemMessageA(dlg, 107, CB_GETCOUNT, 0, 0), 2);
    DestroyWindow(dlg);
}

class Win32Tree : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / "untune_win32_tree";
        fs::remove_all(scratch);
        target = scratch / "RurIvedo";
        touch(target / "TuneMate" / "MateFile" / "A.TMT");
        touch(target / "TuneMate" / "MateFile" / "B.TMT");
        touch(target / "TuneMate" / "MidiFile" / "Song.mid");
        touch(target / "readme.txt");
    }
    void TearDown() override { fs::remove_all(scratch); }
    fs::path scratch, target;
    // Empty paths suffice, as only the tree walk is used here.
    AnsweredWin32 platform{Win32Paths{}};
};

TEST_F(Win32Tree, AFileHeldOpenEndsTheWalkWithoutLooping) {
    // Share mode 0 shuts out other openers, so deleting the file fails while the handle is held.
    HANDLE held = CreateFileA((target / "TuneMate" / "MateFile" / "A.TMT").string().c_str(),
                              GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Uninstaller u(platform, "");
    EXPECT_FALSE(u.deleteTree(target.string()));
    EXPECT_TRUE(fs::exists(target / "TuneMate" / "MateFile" / "A.TMT"));
    EXPECT_FALSE(fs::exists(target / "TuneMate" / "MateFile" / "B.TMT"));
    EXPECT_FALSE(fs::exists(target / "TuneMate" / "MidiFile"));
    EXPECT_FALSE(fs::exists(target / "readme.txt"));
    CloseHandle(held);
    // Once let go, the rest goes.
    EXPECT_TRUE(u.deleteTree(target.string()));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(Win32Tree, AFolderLinkToOutsideGoesAsALink) {
    const fs::path outside = scratch / "Outside";
    touch(outside / "keep.txt");
    const fs::path link = target / "TuneMate" / "LinkOut";
    // Folder links need a privilege or developer mode; without them creation fails and the test is
    // skipped.
    if (!CreateSymbolicLinkA(link.string().c_str(), outside.string().c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY)) {
        GTEST_SKIP() << "no folder links here";
    }
    Uninstaller u(platform, "");
    EXPECT_TRUE(u.deleteTree(target.string()));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

}  // namespace
}  // namespace untune
