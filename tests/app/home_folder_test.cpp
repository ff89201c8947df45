// Where the program works: the installed program's data folder found beside it, the user's
// TuneMate folder made on a first start from the demo files and never written over later, and
// the Mate file named on the command line.
#include "app/home_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/demo_files.h"

namespace tunemate::testing {
namespace {

namespace fs = std::filesystem;

class InstalledHomeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = fs::temp_directory_path() /
                   ("tunemate_home_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch_);
        // An installed program: P/bin/tunemate, and P/share/tunemate made as the build does.
        prefix_ = scratch_ / "usr";
        fs::create_directories(prefix_ / "bin");
        data_ = prefix_ / "share" / "tunemate";
        ASSERT_TRUE(MakeDemoFiles(data_).ok);
        Write(data_ / kInstallRecordName, "/usr/bin/tunemate\n");
        user_ = scratch_ / "user";
        fs::create_directories(user_);
    }
    void TearDown() override { fs::remove_all(scratch_); }

    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every file under `root`, relative to it.
    static std::set<std::string> Files(const fs::path& root) {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(root));
        }
        return files;
    }

    fs::path scratch_, prefix_, data_, user_;
};

TEST_F(InstalledHomeTest, TheInstalledProgramFindsItsDataAndTheBuiltOneNone) {
    const auto data = InstalledDataFolder(prefix_ / "bin" / "tunemate");
    ASSERT_TRUE(data.has_value());
    EXPECT_TRUE(fs::equivalent(*data, data_));
    // A program in a build folder, with no share/tunemate beside it, and no path at all.
    EXPECT_FALSE(InstalledDataFolder(scratch_ / "build" / "tunemate").has_value());
    EXPECT_FALSE(InstalledDataFolder(fs::path()).has_value());
    // A file standing where the data folder would be is not a data folder.
    fs::create_directories(scratch_ / "other" / "bin");
    fs::create_directories(scratch_ / "other" / "share");
    Write(scratch_ / "other" / "share" / "tunemate", "");
    EXPECT_FALSE(InstalledDataFolder(scratch_ / "other" / "bin" / "tunemate").has_value());
}

TEST_F(InstalledHomeTest, AFirstStartMakesTheFolderWithEveryDemoFile) {
    const HomeFolderResult result = PrepareHomeFolder(user_, data_);
    const fs::path home = user_ / "TuneMate";
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.made);
    EXPECT_EQ(result.folder, home);
    EXPECT_TRUE(fs::is_directory(home / "MidiFile"));
    EXPECT_TRUE(fs::is_directory(home / "MateFile"));

    // Everything of the data folder but the install's own record, byte for byte.
    std::set<std::string> expected = Files(data_);
    expected.erase(kInstallRecordName);
    EXPECT_EQ(Files(home), expected);
    EXPECT_EQ(result.copied.size(), expected.size());
    for (const std::string& file : {std::string(kGlissandoUpFile), std::string(kGlissandoDownFile),
                                    std::string("MateFile/Rock.TMT")}) {
        EXPECT_TRUE(expected.count(file)) << file;
        EXPECT_EQ(Read(home / file), Read(data_ / file)) << file;
    }
}

TEST_F(InstalledHomeTest, AnExistingFolderKeepsTheUsersFiles) {
    // The user's folder, with a changed demo, a file of their own and a deleted demo.
    const fs::path home = user_ / "TuneMate";
    ASSERT_TRUE(PrepareHomeFolder(user_, data_).made);
    Write(home / "MateFile" / "Rock.TMT", "my own rock");
    Write(home / "MateFile" / "Mine.TMT", "mine");
    Write(home / "TuneMate.cfg", "\xff\x01\x02");
    fs::remove(home / kGlissandoUpFile);
    fs::remove_all(home / "MidiFile");

    const HomeFolderResult again = PrepareHomeFolder(user_, data_);
    EXPECT_EQ(again.error, "");
    EXPECT_FALSE(again.made);
    EXPECT_EQ(again.folder, home);
    EXPECT_TRUE(again.copied.empty());
    EXPECT_EQ(Read(home / "MateFile" / "Rock.TMT"), "my own rock");
    EXPECT_EQ(Read(home / "MateFile" / "Mine.TMT"), "mine");
    EXPECT_EQ(Read(home / "TuneMate.cfg"), "\xff\x01\x02");
    // What the user deleted stays deleted; the folders the program needs come back empty.
    EXPECT_FALSE(fs::exists(home / kGlissandoUpFile));
    EXPECT_TRUE(fs::is_directory(home / "MidiFile"));
    EXPECT_TRUE(fs::is_empty(home / "MidiFile"));
}

TEST_F(InstalledHomeTest, AHomeThatCannotBeUsedIsToldAndThePlaceStaysWhereStarted) {
    struct Case {
        const char* what;
        fs::path userHome;
        std::string errorHas;
    };
    Write(user_ / "TuneMate", "a file, not a folder");
    const Case cases[] = {
        {"no HOME", fs::path(), "HOME is not set"},
        {"TuneMate is a file", user_, "is not a folder"},
        {"the home is a file", user_ / "TuneMate", "cannot make its folder"},
    };
    for (const Case& c : cases) {
        const HomeFolderResult result = PrepareHomeFolder(c.userHome, data_);
        EXPECT_TRUE(result.folder.empty()) << c.what;
        EXPECT_NE(result.error.find(c.errorHas), std::string::npos)
            << c.what << ": " << result.error;
        EXPECT_TRUE(result.copied.empty()) << c.what;
    }
    EXPECT_EQ(Read(user_ / "TuneMate"), "a file, not a folder");
}

TEST_F(InstalledHomeTest, MissingDemoFilesAreToldButTheFolderIsStillMade) {
    const HomeFolderResult result = PrepareHomeFolder(user_, scratch_ / "no-such-data");
    EXPECT_EQ(result.folder, user_ / "TuneMate");
    EXPECT_TRUE(fs::is_directory(user_ / "TuneMate" / "MateFile"));
    EXPECT_NE(result.error.find("cannot read its demo files"), std::string::npos) << result.error;
}

TEST(MateFileArgumentTest, TheFirstNameOpensAsAFullPathAndTheRestAreLeftOut) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> path;
        std::vector<std::string> leftOut;  // names the message must hold
    };
    const fs::path start = "/home/player/songs";
    const Case cases[] = {
        {{}, std::nullopt, {}},
        {{"Rock.TMT"}, "/home/player/songs/Rock.TMT", {}},
        {{"../TuneMate/MateFile/Jazz.tmt"}, "/home/player/TuneMate/MateFile/Jazz.tmt", {}},
        {{"/media/stick/Waltz.TMT"}, "/media/stick/Waltz.TMT", {}},
        {{"a b.TMT", "Two.TMT", "Three.TMT"},
         "/home/player/songs/a b.TMT",
         {"Two.TMT", "Three.TMT"}},
    };
    for (const Case& c : cases) {
        const CommandLineFile file = MateFileArgument(c.arguments, start);
        EXPECT_EQ(file.path, c.path);
        EXPECT_EQ(file.leftOut.empty(), c.leftOut.empty());
        for (const std::string& name : c.leftOut) {
            EXPECT_NE(file.leftOut.find(name), std::string::npos) << file.leftOut;
        }
    }
}

}  // namespace
}  // namespace tunemate::testing
