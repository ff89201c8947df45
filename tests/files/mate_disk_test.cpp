/*
 * Tests ReplaceFileSafely, ReadWholeFile and MateDisk in a fresh folder per test, named by test
 * and process id and removed by the destructor. ReplaceFileSafely returns an empty string on
 * success and a message on failure; tests check the bytes on disk, the kept permissions and the
 * folder's entry count, so a leftover file shows up. ReadWholeFile's result tests false for a
 * missing file, a folder and a device, and is cut to the given limit otherwise.
 */
#include "files/mate_disk.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/mate_file.h"

namespace tunemate {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class MateDiskTest : public ::testing::Test {
  protected:
    MateDiskTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps concurrent runs of the same test apart, and remove_all first clears
        // what an earlier crashed run left.
        folder = fs::temp_directory_path() /
                 ("tunemate_disk_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~MateDiskTest() override { fs::remove_all(folder); }

    Bytes contents(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        // istreambuf_iterator reads raw bytes and skips no whitespace; a file that cannot be
        // opened yields an empty vector.
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void put(const fs::path& file, const Bytes& bytes) const {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // Names in the folder, so a test sees any file left behind.
    size_t entries() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

TEST_F(MateDiskTest, ReplaceWritesANewFileAndReplacesAnOldOneWholeKeepingItsPermissions) {
    const fs::path file = folder / "song.TMT";
    EXPECT_EQ(ReplaceFileSafely(file, Bytes{1, 2, 3}), "");
    EXPECT_EQ(contents(file), (Bytes{1, 2, 3}));

    // A non-default mode is set so the longer and then shorter replacements can be shown to keep
    // it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Bytes longer(5000, 7);
    EXPECT_EQ(ReplaceFileSafely(file, longer), "");
    EXPECT_EQ(contents(file), longer);
    EXPECT_EQ(ReplaceFileSafely(file, Bytes{9}), "");
    EXPECT_EQ(contents(file), Bytes{9});
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // One entry: no temporary copy remains after three replacements.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(MateDiskTest, ReplaceThatCannotBeDoneLeavesEverythingAsItWas) {
    put(folder / "old.TMT", Bytes{4, 5, 6});
    fs::create_directories(folder / "taken.TMT");
    // A missing parent folder and a target that is a directory must both fail with a message and
    // leave the directory and old.TMT untouched, two entries in all.
    EXPECT_NE(ReplaceFileSafely(folder / "missing" / "x.TMT", Bytes{1}), "");
    EXPECT_NE(ReplaceFileSafely(folder / "taken.TMT", Bytes{1}), "");
    EXPECT_TRUE(fs::is_directory(folder / "taken.TMT"));
    EXPECT_EQ(contents(folder / "old.TMT"), (Bytes{4, 5, 6}));
    EXPECT_EQ(entries(), 2u);
}

// A save that runs out of room half way (here: a file size limit, as a full disk would)
// fails, says why, and leaves the old file whole and nothing else behind.
TEST_F(MateDiskTest, SaveThatFailsHalfWayLeavesTheOldFileWhole) {
    const fs::path file = folder / "song.TMT";
    const Bytes old(3000, 1);
    put(file, old);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, passing the 4096-byte limit makes the write fail instead of ending the
    // process; the 3000 old bytes fit, the 60000 new ones cannot.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = ReplaceFileSafely(file, Bytes(60000, 2));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_NE(error, "");
    EXPECT_EQ(contents(file), old);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(MateDiskTest, ReadTakesRegularFilesUpToTheLimit) {
    put(folder / "a.TMT", Bytes{1, 2, 3, 4, 5});
    EXPECT_EQ(ReadWholeFile(folder / "a.TMT", 100), (Bytes{1, 2, 3, 4, 5}));
    // A limit below the file's size cuts the bytes rather than failing.
    EXPECT_EQ(ReadWholeFile(folder / "a.TMT", 3), (Bytes{1, 2, 3}));
    put(folder / "empty.TMT", {});
    EXPECT_EQ(ReadWholeFile(folder / "empty.TMT", 100), Bytes{});
    EXPECT_FALSE(ReadWholeFile(folder / "none.TMT", 100));
    EXPECT_FALSE(ReadWholeFile(folder, 100));
    // /dev/zero is not a regular file, so it is refused rather than read up to the limit.
    EXPECT_FALSE(ReadWholeFile("/dev/zero", 100));

    MateDisk disk;
    EXPECT_TRUE(disk.freeBytes(folder));
    const Bytes big(kMaxMateFileBytes + 10, 3);
    put(folder / "big.TMT", big);
    // kMaxMateFileBytes + 10 bytes on disk come back cut to exactly kMaxMateFileBytes.
    EXPECT_EQ(disk.read(folder / "big.TMT")->size(), kMaxMateFileBytes);
}

}  // namespace
}  // namespace tunemate
