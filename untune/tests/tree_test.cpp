// The tree walk on a scratch tree of real files and folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <set>

#include "untune/local_files.h"
#include "untune/uninstaller.h"

namespace untune {
namespace {

namespace fs = std::filesystem;

// Real files, no dialog; files named in `locked` cannot be deleted, folders named in
// `unlistable` cannot be listed.
class ScratchPlatform : public LocalFiles {
  public:
    // Matched by file name, not path: a locked name refuses deletion, and an unlistable name makes
    // listing fail wherever it appears in the tree.
    std::set<std::string> locked, unlistable;
    // Counts every listDirectory call, failed ones included, since it is raised before the
    // unlistable check.
    int listings = 0;
    void setTitle(const std::string&) override {}
    void setItemText(int, const std::string&) override {}
    std::string itemText(int) override { return {}; }
    void addGroup(const std::string&) override {}
    void selectGroup(int) override {}
    std::string selectedGroup() override { return {}; }
    void endDialog() override {}
    void showMessage(const std::string&, const std::string&, Icon) override {}
    bool askYesNo(const std::string&, const std::string&, Icon) override { return true; }
    std::optional<std::string> shellGroups() override { return std::nullopt; }
    std::vector<std::string> protectedFolders() override { return {}; }
    bool deleteKey(RegRoot, const std::string&) override { return false; }
    bool clearDefaultValue(RegRoot, const std::string&) override { return false; }
    bool runTool(const std::vector<std::string>&) override { return false; }
    bool installationFound() override { return false; }
    Plan plan(const std::string&, const std::string&) override { return {}; }
    SelfRemoval removeSelf(const std::string&) override { return SelfRemoval::Removed; }
    std::string windowsDirectory() override { return {}; }
    void restartSystem() override {}

    bool deleteFile(const std::string& path) override {
        if (locked.count(fs::path(path).filename().string())) return false;
        return LocalFiles::deleteFile(path);
    }
    std::optional<std::vector<DirEntry>> listDirectory(const std::string& path) override {
        ++listings;
        if (unlistable.count(fs::path(path).filename().string())) return std::nullopt;
        return LocalFiles::listDirectory(path);
    }
};

class Tree : public ::testing::Test {
  protected:
    void SetUp() override {
        // One scratch folder per test name, so tests never see each other's leftovers.
        scratch = fs::temp_directory_path() /
                  ("untune_tree_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(scratch);
        target = scratch / "RurIvedo";
        // Seven folders in all, the target included, plus five files; the listing counts below
        // rest on this layout.
        for (const char* d : {"TuneMate/MateFile", "TuneMate/MidiFile", "Empty/Deeper/Deepest"}) {
            fs::create_directories(target / d);
        }
        for (const char* f :
             {"TuneMate/TuneMate.cfg", "TuneMate/MateFile/A.TMT", "TuneMate/MateFile/B.TMT",
              "TuneMate/MidiFile/Song.mid", "readme.txt"}) {
            std::ofstream(target / f) << "x";
        }
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights are added back first, ignoring errors, so removal works even if a test left
        // a folder without them.
        fs::permissions(scratch, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(scratch, ec);
    }
    bool removeTree(const fs::path& at) {
        // The default target plays no part in deleteTree.
        Uninstaller u(platform, "");
        // A walk that loops never returns: give it a bound instead of hanging the suite.
        auto done = std::async(std::launch::async, [&] { return u.deleteTree(at.string()); });
        if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the walk did not end";
            std::abort();
        }
        return done.get();
    }
    fs::path scratch, target;
    ScratchPlatform platform;
};

TEST_F(Tree, RemovesTheWholeTreeDepthFirstTheTargetIncluded) {
    // A read-only file inside the tree, which the walk must still remove.
    std::ofstream(target / "TuneMate" / "readonly.txt") << "x";
    fs::permissions(target / "TuneMate" / "readonly.txt", fs::perms::owner_read);
    EXPECT_TRUE(removeTree(target));
    EXPECT_FALSE(fs::exists(target));
    // The walk stops at the target, so its parent is left.
    EXPECT_TRUE(fs::exists(scratch));
}

TEST_F(Tree, AFileThatCannotBeDeletedEndsTheWalkWithoutLooping) {
    platform.locked.insert("A.TMT");
    // A.TMT keeps its folders from being removed, so the result is false, yet the sibling folders
    // are still walked.
    EXPECT_FALSE(removeTree(target));
    // The stubborn file and the folders above it stay; everything else goes, and each
    // folder was listed once.
    EXPECT_TRUE(fs::exists(target / "TuneMate/MateFile/A.TMT"));
    EXPECT_FALSE(fs::exists(target / "TuneMate/MateFile/B.TMT"));
    EXPECT_FALSE(fs::exists(target / "TuneMate/MidiFile"));
    EXPECT_FALSE(fs::exists(target / "Empty"));
    EXPECT_FALSE(fs::exists(target / "readme.txt"));
    // Seven is each folder listed once; listing a blocked folder again would raise the count.
    EXPECT_EQ(platform.listings, 7);
}

TEST_F(Tree, AFolderThatCannotBeListedIsLeftAndNotEnteredAgain) {
    platform.unlistable.insert("MidiFile");
    // The MidiFile listing fails, so its content stays and the walk returns false, while MateFile
    // is still emptied and removed.
    EXPECT_FALSE(removeTree(target));
    EXPECT_TRUE(fs::exists(target / "TuneMate/MidiFile/Song.mid"));
    EXPECT_FALSE(fs::exists(target / "TuneMate/MateFile"));
    // The failed listing is counted too, giving seven again.
    EXPECT_EQ(platform.listings, 7);
}

TEST_F(Tree, ALinkToAFolderOutsideIsRemovedAsALinkAndItsFolderIsUntouched) {
    const fs::path outside = scratch / "Outside";
    fs::create_directories(outside / "Inner");
    std::ofstream(outside / "keep.txt") << "x";
    std::ofstream(outside / "Inner" / "keep2.txt") << "x";
    std::ofstream(scratch / "file.txt") << "x";
    std::error_code ec;
    // Creating links may need rights the system does not grant, and the test is skipped then.
    fs::create_directory_symlink(outside, target / "TuneMate" / "LinkOut", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    fs::create_symlink(scratch / "file.txt", target / "LinkFile");
    fs::create_symlink(scratch / "missing", target / "Dangling");
    // A folder link, a file link and a dangling link are each removed as links, so nothing outside
    // the target changes.
    EXPECT_TRUE(removeTree(target));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(outside / "Inner" / "keep2.txt"));
    EXPECT_TRUE(fs::exists(scratch / "file.txt"));
}

TEST_F(Tree, ATargetThatIsALinkGoesAsALink) {
    const fs::path link = scratch / "LinkedTarget";
    std::error_code ec;
    fs::create_directory_symlink(target, link, ec);
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    EXPECT_TRUE(removeTree(link));
    // symlink_status, because exists on the link alone would follow it to the target, which is
    // still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_TRUE(fs::exists(target / "TuneMate/MateFile/A.TMT"));
}

TEST_F(Tree, AMissingTargetIsNoTree) {
    // A path that does not exist gives false and leaves the real tree alone.
    EXPECT_FALSE(removeTree(scratch / "Nowhere"));
    EXPECT_TRUE(fs::exists(target));
}

}  // namespace
}  // namespace untune
