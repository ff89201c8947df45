// The plain logic: the row of stars, the group list, WININIT.INI, and which targets are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "untune/group_list.h"
#include "untune/paths.h"
#include "untune/progress_row.h"
#include "untune/wininit.h"

namespace untune {
namespace {

namespace fs = std::filesystem;

// start() puts the counter at 1. The first tick sets rising and returns 1 star, and tick n shows n
// stars up to 79 at tick 79, when the counter reaches 80. Tick 80 turns it to falling: 79 gives 78
// stars. Tick 158 brings the counter to 1 with 0 stars, and tick 159 rises again, so the pattern
// repeats every 158 ticks.
TEST(ProgressRow, RisesToEightyAndFallsBackToOneAgainAndAgain) {
    ProgressRow row;
    row.start();
    std::vector<std::size_t> stars;
    // 320 ticks take in two whole rises and falls and the start of a third.
    for (int i = 0; i < 320; ++i) stars.push_back(row.tick().size());
    struct Case {
        int tick;  // 1-based
        std::size_t stars;
    };
    for (const Case c : {Case{1, 1},
                         {2, 2},
                         {78, 78},
                         {79, 79},
                         {80, 78},
                         {81, 77},
                         {157, 1},
                         {158, 0},
                         {159, 1},
                         {237, 79},
                         {238, 78},
                         {316, 0},
                         {317, 1}}) {
        // Ticks are 1-based and the vector is 0-based.
        EXPECT_EQ(stars[c.tick - 1], c.stars) << "tick " << c.tick;
    }
    // Never more than 79 stars, never below none.
    EXPECT_EQ(*std::max_element(stars.begin(), stars.end()), 79u);
    // The counter peaks at 80 and shows counter - 1, so 79 is the most. It bottoms at 1, showing
    // none.
    EXPECT_EQ(*std::min_element(stars.begin(), stars.end()), 0u);
}

// A row that was never started has counter 0 and no direction, so tick leaves it at 0 and shows
// nothing.
TEST(ProgressRow, AnUnstartedRowStaysEmpty) {
    ProgressRow row;
    EXPECT_EQ(row.tick(), "");
    EXPECT_EQ(row.tick(), "");
    EXPECT_EQ(row.counter(), 0);
}

// TuneMate comes first and last around the shell's names. No server or an empty answer gives just
// the two. Blank lines and CR or LF breaks are passed over. A shell group named TuneMate is kept,
// so the name can show three times. Text after an embedded NUL is dropped, so "Hidden" never
// shows.
TEST(GroupList, TuneMateBeforeAndAfterTheShellsGroups) {
    using V = std::vector<std::string>;
    struct Case {
        std::optional<std::string> answer;
        V expected;
    };
    const Case cases[] = {
        {std::nullopt, {"TuneMate", "TuneMate"}},
        {"", {"TuneMate", "TuneMate"}},
        {"Accessories\r\nGames\r\n", {"TuneMate", "Accessories", "Games", "TuneMate"}},
        {"\r\n\r\nMain\r\n\r\n\nStartUp", {"TuneMate", "Main", "StartUp", "TuneMate"}},
        {"Main\nTuneMate\r", {"TuneMate", "Main", "TuneMate", "TuneMate"}},
        {std::string("Main\r\n\0Hidden\r\n", 14), {"TuneMate", "Main", "TuneMate"}},
    };
    for (const auto& c : cases) EXPECT_EQ(groupList(c.answer), c.expected);
}

// Each name with its CRLF takes 11 bytes, so 372 names fill 4092 of the 4095 bytes read, and the
// 373rd is cut after 3 bytes.
TEST(GroupList, AnAnswerLongerThanTheBufferIsCutAtAWholeName) {
    std::string answer;
    for (int i = 0; i < 1000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Group%04d\r\n", i);  // 11 bytes each
        answer += name;
    }
    const auto groups = parseGroups(answer.data(), answer.size());
    // 4095 bytes hold 372 whole names; the 373rd is cut and dropped.
    ASSERT_EQ(groups.size(), 372u);
    EXPECT_EQ(groups.front(), "Group0000");
    EXPECT_EQ(groups.back(), "Group0371");
    // A name that ends right at the cut is whole.
    const std::string exact = std::string(4095, 'x') + "\r\nNext";
    // The 4095 x's end exactly at the cut with their break beyond it; they still count as a whole
    // name, and "Next" lies outside.
    EXPECT_EQ(parseGroups(exact.data(), exact.size()),
              std::vector<std::string>{std::string(4095, 'x')});
    const std::string one(10000, 'y');
    // One name longer than the buffer with no break gives nothing.
    EXPECT_TRUE(parseGroups(one.data(), one.size()).empty());
}

// The entry goes right after each [rename] header line. Headers match in any letter case and with
// spaces or tabs around them. Each header keeps its own CRLF or LF ending, and a header or last
// line without a newline gets one first. With no file, an empty file, or no matching header, a new
// section is added at the end. "[ rename]" and a header behind ";" do not match.
TEST(Wininit, TheEntryGoesUnderEveryRenameSection) {
    const std::string self = "C:\\WINDOWS\\SYSTEM\\UNTUNE~1.EXE";
    const std::string entry = "NULL = " + self + "\n";
    struct Case {
        std::optional<std::string> old;
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, "[rename]\n" + entry},
        {"", "[rename]\n" + entry},
        {"[boot]\nx=1\n", "[boot]\nx=1\n[rename]\n" + entry},
        {"[boot]\nx=1", "[boot]\nx=1\n[rename]\n" + entry},
        {"[rename]\nNUL=C:\\OLD.TMP\n", "[rename]\n" + entry + "NUL=C:\\OLD.TMP\n"},
        {"[rename]\na=b\n[other]\n[rename]\nc=d\n",
         "[rename]\n" + entry + "a=b\n[other]\n[rename]\n" + entry + "c=d\n"},
        {"[RENAME]\r\n", "[RENAME]\r\n" + entry},
        {"   [ReName]  \t\r\n", "   [ReName]  \t\r\n" + entry},
        {"\t[rename]", "\t[rename]\n" + entry},
        {"[ rename]\n", "[ rename]\n[rename]\n" + entry},
        {"; [rename]\n", "; [rename]\n[rename]\n" + entry},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(addRenameEntry(c.old, self), c.expected) << (c.old ? *c.old : "(none)");
    }
}

// Each test gets its own empty folder named after the test and removed afterwards.
class WininitFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("untune_wininit_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const char* name) {
        std::ifstream f(dir / name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    void write(const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::size_t count() {
        return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    }
    fs::path dir;
    // The host's own separator, so the folder and file name join as the host expects.
    const char sep = static_cast<char>(fs::path::preferred_separator);
};

TEST_F(WininitFile, WithoutOneTheNewFileHoldsTheSectionAndTheEntryOnly) {
    ASSERT_TRUE(enterInWininit(dir.string(), sep, "C:\\U.EXE"));
    EXPECT_EQ(read("WININIT.INI"), "[rename]\nNULL = C:\\U.EXE\n");
    // One file only: no temporary or backup file is left when there was nothing to keep.
    EXPECT_EQ(count(), 1u);  // no temporary file left behind
}

// The old WININIT.INI becomes WININIT.BAK in place of the older backup. The new file has the entry
// under the existing "[Rename]" header.
TEST_F(WininitFile, TheOldFileStaysAsTheBackupAndTheOldBackupGoes) {
    write("WININIT.INI", "[Rename]\nNUL=C:\\A\n");
    write("WININIT.BAK", "older\n");
    ASSERT_TRUE(enterInWininit(dir.string(), sep, "C:\\U.EXE"));
    EXPECT_EQ(read("WININIT.INI"), "[Rename]\nNULL = C:\\U.EXE\nNUL=C:\\A\n");
    EXPECT_EQ(read("WININIT.BAK"), "[Rename]\nNUL=C:\\A\n");
    EXPECT_EQ(count(), 2u);
}

// Refused are drive and share roots, with or without a separator, and protected folders matched
// without case on Windows. So are folders that hold one ("C:\Users", "/home", "/usr" over
// "/usr/local"), a trailing separator and ".." worked out first, and ".". A folder inside a
// protected one is allowed, and so is "/home/Player", since Linux paths compare with case.
TEST(Paths, RootsAndHomeFoldersAreRefusedAsTargets) {
    const std::vector<std::string> win{"C:\\WINDOWS", "C:\\Users\\player"};
    const std::vector<std::string> lin{"/home/player", "/root", "/usr/local"};
    struct Case {
        const char* target;
        char sep;
        bool refused;
    };
    const Case cases[] = {
        {"C:\\", '\\', true},
        {"C:", '\\', true},
        {"c:\\windows", '\\', true},
        {"C:\\Users", '\\', true},
        {"C:\\Users\\Player\\", '\\', true},
        {"C:\\RurIvedo", '\\', false},
        {"C:\\Users\\player\\TuneMate", '\\', false},
        {"C:\\RurIvedo\\..", '\\', true},
        {"\\\\server\\share", '\\', true},
        {"/", '/', true},
        {"//", '/', true},
        {"/home", '/', true},
        {"/home/player", '/', true},
        {"/home/player/", '/', true},
        {"/home/player/TuneMate/..", '/', true},
        {"/root", '/', true},
        {"/usr", '/', true},
        {"/home/player/TuneMate", '/', false},
        {"/home/Player", '/', false},
        {"/usr/local/share/tunemate", '/', false},
        {".", '/', true},
    };
    for (const auto& c : cases) {
        // The separator picks the list and the case rule: '\\' cases use the Windows folders
        // without case, and '/' cases use the Linux folders with case.
        EXPECT_EQ(isProtectedTarget(c.target, c.sep == '\\' ? win : lin, c.sep, c.sep == '/'),
                  c.refused)
            << c.target;
    }
}

}  // namespace
}  // namespace untune
