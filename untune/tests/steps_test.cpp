// The dialog and the steps of OK, on a recording platform holding a Windows installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "recording_platform.h"
#include "untune/dialog_texts.h"
#include "untune/uninstaller.h"

namespace untune {
namespace {

// Folder the recording platform installs into; the dialog test shows it equals the default target
// the uninstaller opens with, so runOk works on the installed tree.
const std::string kTarget = "C:\\RurIvedo";

// Each test gets a fresh recording platform holding an installation and an uninstaller built on
// it; p is declared before u, so it already exists when u is initialized from it.
class Steps : public ::testing::Test {
  protected:
    Steps() { p.install(kTarget); }
    // Opens the dialog and chooses OK; returns whether the dialog ended.
    bool runOk() {
        // ok reads the target back from item 106, which initDialog fills, so the dialog must be
        // opened first.
        u.initDialog();
        return u.ok();
    }
    RecordingPlatform p;
    Uninstaller u{p, std::string(kDefaultTarget)};
};

TEST_F(Steps, TheDialogOpensWithItsTextsAndGroups) {
    // Two shell groups, CRLF-separated, so the list can be checked between the two TuneMate
    // entries.
    p.shellAnswer = "Main\r\nGames\r\n";
    u.initDialog();
    EXPECT_TRUE(p.logged("title TUNEMATE - Auto Accompaniment for MIDI Rurivedos"));
    EXPECT_EQ(p.texts[156], "Directory:");
    EXPECT_EQ(p.texts[106], "C:\\RurIvedo");
    EXPECT_EQ(p.texts[301], "Task Bar Group:");
    EXPECT_EQ(p.texts[157], "Choose OK to Proceed or Cancel to Quit");
    EXPECT_EQ(p.texts[1], "&OK");
    EXPECT_EQ(p.texts[2], "&Cancel");
    // TuneMate comes first and last around the shell's groups; initDialog selects index 0, which
    // is why the selected group is TuneMate.
    EXPECT_EQ(p.groups, (std::vector<std::string>{"TuneMate", "Main", "Games", "TuneMate"}));
    EXPECT_EQ(p.selectedGroup(), "TuneMate");
}

TEST_F(Steps, CancelChangesNothing) {
    // Snapshots taken after install: cancel only ends the dialog, so nothing changes and no
    // question or self-removal is logged.
    const auto files = p.files, folders = p.folders, keys = p.keys;
    u.initDialog();
    u.cancel();
    EXPECT_TRUE(p.ended);
    EXPECT_EQ(p.files, files);
    EXPECT_EQ(p.folders, folders);
    EXPECT_EQ(p.keys, keys);
    EXPECT_TRUE(p.only("ask ").empty());
    EXPECT_TRUE(p.only("self ").empty());
}

TEST_F(Steps, OkWorksThroughTheStepsInOrder) {
    ASSERT_TRUE(runOk());
    // Everything of the installation is gone, the target tree included.
    EXPECT_TRUE(p.files.empty());
    EXPECT_TRUE(p.folders.empty());
    EXPECT_TRUE(p.keys.empty());

    // Key log lines of one OK run, in the order the steps must produce them: application files,
    // system-file questions, task bar, registry heading, tree question and removal, uninstall
    // entry, self-removal, restart question, end.
    const std::vector<std::string> order{
        "text 201 Processing Application Files",
        "delete C:\\RurIvedo\\TuneMate\\TuneMate.exe",
        "ask TUNEMATE - Auto Accompaniment for MIDI Rurivedos: Some System Files Will Be Removed - "
        "Prompt For Each One?",
        "ask C:\\WINDOWS\\SYSTEM\\UNTUNE.exe: Is a system file and may be required by other "
        "applications. Delete It Anyway?",
        "delete C:\\WINDOWS\\SYSTEM\\UNTUNE.exe",
        "text 201 Configuring The Task Bar",
        "delete C:\\WINDOWS\\Start Menu\\Programs\\TuneMate\\Uninstall TUNEMATE.LNK",
        "delete C:\\WINDOWS\\Start Menu\\Programs\\TuneMate\\TuneMate.LNK",
        "delete C:\\WINDOWS\\Desktop\\TuneMate.LNK",
        "delete C:\\WINDOWS\\Start Menu\\Programs\\TuneMate\\TuneMate Uninstall.LNK",
        "rmdir C:\\WINDOWS\\Start Menu\\Programs\\TuneMate",
        "text 201 Configuring System Registry",
        "ask C:\\RurIvedo: Delete The Above Directory Structure?",
        "rmdir C:\\RurIvedo",
        "key HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Untunemt",
        "self C:\\WINDOWS\\SYSTEM\\UNTUNE.exe",
        "ask TUNEMATE - Auto Accompaniment for MIDI Rurivedos: System Files Have Changed. Restart "
        "Windows To Effect Changes?",
        "restart",
        "end",
    };
    // A missing line gives a position at or past the log size; each found line must sit no earlier
    // than the one before it.
    std::size_t last = 0;
    for (const auto& line : order) {
        const std::size_t at = p.position(line);
        ASSERT_LT(at, p.log.size()) << "missing: " << line;
        EXPECT_GE(at, last) << "out of order: " << line;
        last = at;
    }

    const std::string appPaths = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
    // Keys go child before parent, with the uninstall entry last, after the tree step.
    EXPECT_EQ(p.only("key "),
              (std::vector<std::string>{
                  "HKCR\\TuneMate\\shell\\TuneMate\\command",
                  "HKCR\\TuneMate\\shell\\TuneMate",
                  "HKCR\\TuneMate\\shell",
                  "HKCR\\TuneMate\\DefaultIcon",
                  "HKCR\\TuneMate",
                  appPaths + "TuneMate.exe\\Default",
                  appPaths + "TuneMate.exe\\Path",
                  appPaths + "TuneMate.exe",
                  "HKCR\\.ITM\\Default",
                  "HKCR\\.ITM\\Content Type",
                  "HKCR\\.ITM\\ShellNew",
                  "HKCR\\.ITM",
                  "HKCR\\.TMT\\Default",
                  "HKCR\\.TMT\\Content Type",
                  "HKCR\\.TMT\\ShellNew",
                  "HKCR\\.TMT",
                  "HKCR\\.ETM\\Default",
                  "HKCR\\.ETM\\Content Type",
                  "HKCR\\.ETM\\ShellNew",
                  "HKCR\\.ETM",
                  "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Untunemt"}));
    // Only the three file-type keys have their default value cleared, in the order of their items.
    EXPECT_EQ(p.only("clear "), (std::vector<std::string>{".ITM", ".TMT", ".ETM"}));
    // Each file type shows in the item line before its keys go.
    EXPECT_LT(p.position("text 105 .TMT"), p.position("clear .TMT"));
    // The .TMT item is shown after the .ITM keys are gone, so each type's item line appears when
    // its turn comes, not all up front.
    EXPECT_GT(p.position("text 105 .TMT"), p.position("key HKCR\\.ITM"));
}

TEST_F(Steps, NoToTheTreeKeepsItButStillRemovesTheEntryAndSchedulesTheSelfDeletion) {
    // Only the tree question is given an answer here, and it is no.
    p.answers[std::string(kDeleteTree)] = false;
    ASSERT_TRUE(runOk());
    EXPECT_TRUE(p.folders.count(kTarget));
    // Data files in the tree survive, while TuneMate.exe already went in the application files
    // step, which runs before the tree question.
    EXPECT_TRUE(p.files.count(kTarget + "\\TuneMate\\MateFile\\DEMO.TMT"));
    EXPECT_FALSE(p.files.count(kTarget + "\\TuneMate\\TuneMate.exe"));
    EXPECT_TRUE(
        p.logged("key HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Untunemt"));
    EXPECT_TRUE(p.logged("self C:\\WINDOWS\\SYSTEM\\UNTUNE.exe"));
    EXPECT_TRUE(p.ended);
}

TEST_F(Steps, SystemFileQuestions) {
    // kSelf is the uninstaller's copy in the system folder: both the system file asked about and
    // the path self-removal targets.
    const std::string copy = RecordingPlatform::kSelf;
    const std::string each = std::string(kPromptEach);
    const std::string anyway = std::string(kSystemFile);
    struct Case {
        bool promptEach;
        bool deleteAnyway;
        bool askedAnyway;
        bool deleted;
    };
    // Yes to prompt-for-each then yes: asked and deleted; yes then no: asked and kept; no to
    // prompt-for-each: never asked per file, so the delete-anyway answer goes unused and the file
    // is deleted.
    for (const Case c : {Case{true, true, true, true}, Case{true, false, true, false},
                         Case{false, false, false, true}}) {
        RecordingPlatform q;
        q.install(kTarget);
        q.answers[each] = c.promptEach;
        q.answers[anyway] = c.deleteAnyway;
        Uninstaller v(q, std::string(kDefaultTarget));
        v.initDialog();
        ASSERT_TRUE(v.ok());
        EXPECT_EQ(q.only("ask").size() > 0, true);
        EXPECT_EQ(q.logged("ask " + copy + ": " + anyway), c.askedAnyway) << c.promptEach;
        EXPECT_EQ(q.files.count(copy) == 0, c.deleted) << c.promptEach << c.deleteAnyway;
        // A system file kept at the question is not deleted behind the user's back later.
        EXPECT_EQ(q.logged("self " + copy), c.deleted);
    }
}

TEST_F(Steps, ThePromptForEachQuestionIsAskedOnceForTheRun) {
    // A second uninstaller on the same platform, no dialog opened, calling systemFile directly;
    // its once-per-uninstaller question state starts fresh.
    Uninstaller v(p, std::string(kDefaultTarget));
    p.files.insert("C:\\A.DLL");
    p.files.insert("C:\\B.DLL");
    p.answers[std::string(kPromptEach)] = true;
    v.systemFile("C:\\A.DLL");
    v.systemFile("C:\\B.DLL");
    EXPECT_EQ(p.only("ask ").size(), 3u);  // prompt-for-each once, then each file
    // With no answer set for the per-file question, both files are deleted.
    EXPECT_FALSE(p.files.count("C:\\A.DLL"));
    EXPECT_FALSE(p.files.count("C:\\B.DLL"));
}

TEST_F(Steps, AMissingOrForbiddenTargetKeepsTheDialogOpenAndChangesNothing) {
    // A folder that is not there, an empty target, a drive root, the Windows folder, the users
    // folder and two folders under it, one spelt in lower case.
    for (const char* target : {"C:\\Nowhere", "", "C:\\", "C:\\WINDOWS", "C:\\Users",
                               "C:\\Users\\other", "c:\\users\\PLAYER"}) {
        RecordingPlatform q;
        q.install(kTarget);
        // Every named folder except C:\Nowhere is made to exist, so those targets are turned away
        // by the protected-folder check rather than by absence.
        for (const char* f :
             {"C:\\", "C:\\WINDOWS", "C:\\Users", "C:\\Users\\other", "c:\\users\\PLAYER"}) {
            q.folders.insert(f);
        }
        const auto files = q.files;
        Uninstaller v(q, target);
        v.initDialog();
        EXPECT_FALSE(v.ok()) << target;
        EXPECT_FALSE(q.ended);
        EXPECT_EQ(q.files, files);
        // Exactly one error message and no question, because ok returns before the plan is built.
        EXPECT_EQ(q.only("message ").size(), 1u) << target;
        EXPECT_TRUE(q.only("ask ").empty());
    }
    // A failed ok leaves the dialog usable: once item 106 holds the right target, the same
    // uninstaller proceeds and removes everything.
    u.initDialog();
    p.texts[106] = "C:\\Nowhere";
    EXPECT_FALSE(u.ok());
    EXPECT_TRUE(
        p.logged("message TUNEMATE - Auto Accompaniment for MIDI Rurivedos: Application "
                 "Not Installed At The Location Specified"));
    // Corrected, the same dialog goes on.
    p.texts[106] = kTarget;
    EXPECT_TRUE(u.ok());
    EXPECT_TRUE(p.files.empty());
}

// Empty, dot, parent, absolute or forward-slash group names would lead outside the Programs
// folder, so the plan keeps only the desktop link; a plain name gives four items.
TEST(WindowsPlan, AGroupNameThatLeadsOutOfProgramsLeavesTheGroupAlone) {
    for (const char* group : {"", ".", "..", "..\\..", "C:\\WINDOWS", "a/b"}) {
        WindowsPaths paths{kTarget, group, "C:\\S", "C:\\S\\U.EXE", "", "C:\\P", "C:\\D"};
        const Plan plan = windowsPlan(paths);
        ASSERT_TRUE(plan.taskBar);
        ASSERT_EQ(plan.taskBar->size(), 1u) << group;
        EXPECT_EQ(plan.taskBar->at(0).shown, "C:\\D\\TuneMate.LNK");
    }
    WindowsPaths plain{kTarget, "Music Tools", "C:\\S", "C:\\S\\U.EXE", "", "C:\\P", "C:\\D"};
    EXPECT_EQ(windowsPlan(plain).taskBar->size(), 4u);
}

TEST_F(Steps, UnknownShellFoldersShowTheDesktopErrorAndTheOtherStepsGoOn) {
    // With shell folders unknown the plan has no task bar step: the desktop error is shown and the
    // desktop link stays, but the registry and tree steps still run.
    p.shellFoldersKnown = false;
    ASSERT_TRUE(runOk());
    EXPECT_TRUE(
        p.logged("message Error!: Unabel To Configure Desktop - Please Contact Technical Support"));
    EXPECT_TRUE(p.files.count("C:\\WINDOWS\\Desktop\\TuneMate.LNK"));
    EXPECT_TRUE(p.keys.empty());
    EXPECT_FALSE(p.folders.count(kTarget));
}

TEST_F(Steps, TheRestartQuestionOnlyFollowsADelayedDeletion) {
    namespace fs = std::filesystem;
    // A real temporary folder acts as the Windows folder for the last case; leftover WININIT files
    // are removed so the file read at the end holds only this run's entry.
    const fs::path windows = fs::temp_directory_path() / "untune_steps_windows";
    fs::remove_all(windows);
    fs::create_directories(windows);
    fs::remove(windows.string() + "\\WININIT.INI");
    fs::remove(windows.string() + "\\WININIT.BAK");
    struct Case {
        SelfRemoval removal;
        std::string windowsFolder;
        bool asked;
    };
    // A scheduled removal needs the restart and an immediate one does not; a refused removal needs
    // it only when a Windows folder is known and the WININIT entry can be written there.
    for (const auto& c :
         {Case{SelfRemoval::Scheduled, "", true}, Case{SelfRemoval::Removed, "", false},
          Case{SelfRemoval::Refused, "", false},
          Case{SelfRemoval::Refused, windows.string(), true}}) {
        RecordingPlatform q;
        q.install(kTarget);
        q.selfRemoval = c.removal;
        q.windowsFolder = c.windowsFolder;
        // Restart is answered no, so no case restarts and the loop goes on.
        q.answers[std::string(kRestart)] = false;
        Uninstaller v(q, std::string(kDefaultTarget));
        v.initDialog();
        ASSERT_TRUE(v.ok());
        EXPECT_EQ(q.logged("ask TUNEMATE - Auto Accompaniment for MIDI Rurivedos: " +
                           std::string(kRestart)),
                  c.asked);
        EXPECT_FALSE(q.logged("restart"));
    }
    // The recording platform joins with its own separator.
    const std::string iniPath = windows.string() + "\\WININIT.INI";
    // Only the last case wrote the file: a rename section with the uninstaller's path under NULL.
    std::ifstream ini(iniPath);
    std::string line;
    std::getline(ini, line);
    EXPECT_EQ(line, "[rename]");
    std::getline(ini, line);
    EXPECT_EQ(line, "NULL = C:\\WINDOWS\\SYSTEM\\UNTUNE.exe");
    ini.close();
    fs::remove(iniPath);
    fs::remove(windows.string() + "\\WININIT.BAK");
    fs::remove_all(windows);
}

}  // namespace
}  // namespace untune
