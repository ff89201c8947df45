// What a run on Linux removes: the install record's files, and a package left to its manager.
#include "untune/linux_layout.h"

#include <gtest/gtest.h>

namespace untune {
namespace {

// The record mixes kinds of lines. The CRLF copy of the first path counts as a duplicate and is
// dropped. Blank and relative lines are skipped. The "./", "//" and trailing-space line comes back
// normalized. The ".." line climbs out of the prefix and is dropped. "/usr/localx" only shares the
// prefix's letters, and the bare "/usr/local" names no file under "/usr/local/". The kept paths
// stay in the order they first appear.
TEST(InstallRecord, OnlyPlainPathsUnderThePrefixOnce) {
    const std::string record =
        "/usr/local/bin/tunemate\r\n"
        "/usr/local/bin/tunemate\n"
        "\n"
        "relative/file\n"
        "/usr/local/share/tunemate/./MateFile//A.TMT  \n"
        "/usr/local/share/../../../etc/passwd\n"
        "/usr/localx/bin/other\n"
        "/usr/local\n"
        "/etc/shadow\n"
        "/usr/local/lib/libbeatlink.so.1";
    EXPECT_EQ(recordedFiles(record, "/usr/local/"),
              (std::vector<std::string>{"/usr/local/bin/tunemate",
                                        "/usr/local/share/tunemate/MateFile/A.TMT",
                                        "/usr/local/lib/libbeatlink.so.1"}));
    // An empty record gives no paths, whatever the prefix.
    EXPECT_TRUE(recordedFiles("", "/usr").empty());
}

// Flattens the action kinds of all items in order, so a plan's shape compares as one list.
std::vector<Action::Kind> kinds(const std::vector<Item>& items) {
    std::vector<Action::Kind> out;
    for (const auto& i : items) {
        for (const auto& a : i.actions) out.push_back(a.kind);
    }
    return out;
}

// Without the super user, the package is not touched. The only application step is the notice, and
// the plan has no uninstall entry and no program file to remove.
TEST(LinuxPlan, APackageIsLeftToThePackageManager) {
    LinuxPaths paths{"", "/usr", "/home/player", true, false, false};
    Plan asUser = linuxPlan(paths);
    ASSERT_EQ(kinds(asUser.applicationFiles), std::vector<Action::Kind>{Action::Kind::Notice});
    EXPECT_EQ(asUser.applicationFiles[0].actions[0].args.at(0), kPackageNeedsRoot);
    EXPECT_TRUE(asUser.uninstallEntry.empty());
    EXPECT_TRUE(asUser.selfPath.empty());
    // Only the user's own files go behind the package's back.
    ASSERT_TRUE(asUser.taskBar);
    // rfind(prefix, 0) == 0 is a starts-with test: every action under the task bar and registry
    // steps stays inside the home folder.
    for (const auto& item : *asUser.taskBar) {
        for (const auto& a : item.actions)
            EXPECT_EQ(a.path.rfind("/home/player/", 0), 0u) << a.path;
    }
    for (const auto& item : asUser.registry) {
        for (const auto& a : item.actions)
            EXPECT_EQ(a.path.rfind("/home/player/", 0), 0u) << a.path;
    }

    // The same paths as super user turn the notice into the package manager's remove command.
    paths.superUser = true;
    Plan asRoot = linuxPlan(paths);
    ASSERT_EQ(kinds(asRoot.applicationFiles), std::vector<Action::Kind>{Action::Kind::RunTool});
    EXPECT_EQ(asRoot.applicationFiles[0].actions[0].args,
              (std::vector<std::string>{"apt-get", "remove", "-y", "tunemate"}));
}

// Every path is placed under the scratch root, the program file included. The file-type items show
// the same names as the Windows registry step.
TEST(LinuxPlan, OwnFilesUnderTheScratchRootAndTheFileTypesShownAsOnWindows) {
    const Plan plan = linuxPlan({"/scratch", "/usr/local", "/home/player", false, false, false});
    EXPECT_EQ(plan.selfPath, "/scratch/usr/local/bin/untune");
    ASSERT_FALSE(plan.applicationFiles.empty());
    EXPECT_EQ(plan.applicationFiles[0].shown, "/scratch/usr/local/bin/tunemate");
    std::vector<std::string> shown;
    for (const auto& i : plan.registry) shown.push_back(i.shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"TuneMate", ".ITM", ".TMT", ".ETM"}));
    // No system tools run over a scratch root.
    for (auto k : kinds(plan.registry)) EXPECT_NE(k, Action::Kind::RunTool);
    EXPECT_EQ(kinds(plan.applicationFiles).front(), Action::Kind::DeleteFile);
}

// With the prefix not writable, the first application item is a lone notice, so the user is told
// before any file is deleted.
TEST(LinuxPlan, SystemFoldersThisUserCannotWriteAreToldBeforeAnythingGoes) {
    LinuxPaths paths{"", "/usr/local", "/home/player", false, false, true};
    paths.prefixWritable = false;
    const Plan plan = linuxPlan(paths);
    ASSERT_FALSE(plan.applicationFiles.empty());
    ASSERT_EQ(plan.applicationFiles[0].actions.size(), 1u);
    EXPECT_EQ(plan.applicationFiles[0].actions[0].kind, Action::Kind::Notice);
    EXPECT_EQ(plan.applicationFiles[0].actions[0].args.at(0), kPrefixNeedsRoot);
}

}  // namespace
}  // namespace untune
