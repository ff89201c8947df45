/*
 * Checks the home folder moves and the three-byte configuration file. GoToFolder makes home, or
 * its MidiFile or MateFile subfolder, current for each key. WriteConfiguration stores the output
 * device, the input device and the through channel. ReadConfiguration takes whatever bytes are
 * there and defaults the rest. Each test runs in a fresh temporary home made by the fixture, which
 * also restores the old current folder. The last test puts a FIFO, a link to one and a folder at
 * the file's name, and checks that reading and writing neither wait on them nor replace them.
 */
#include "core/device_config.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "support/recording_engine.h"

namespace fs = std::filesystem;
using tunemate::ProgramState;

namespace {

// A fresh home folder with MidiFile/ and MateFile/, made current; the old current folder
// comes back afterwards.
class HomeFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        // The folder name joins gtest's random seed and the test's name, so different tests get
        // different folders. Anything left from an earlier run is removed first.
        home_ =
            fs::temp_directory_path() /
            ("tunemate-home-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_ / "MidiFile");
        fs::create_directories(home_ / "MateFile");
        state_.shell.HomeFolder = home_;
    }
    void TearDown() override {
        // The tests change the current folder into home_, so it is put back before home_ is
        // deleted.
        fs::current_path(previous_);
        fs::remove_all(home_);
    }
    void writeConfig(const std::vector<unsigned char>& bytes) {
        std::ofstream out(home_ / "TuneMate.cfg", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<unsigned char> readConfig() {
        std::ifstream in(home_ / "TuneMate.cfg", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path previous_, home_;
    tunemate::testing::RecordingEngine engine_;
    // engine_ is declared before state_, so it is built first, and state_ can take it by
    // reference.
    ProgramState state_{engine_};
};

TEST_F(HomeFolderTest, GoToFolderChoosesTheFolderOfEachKey) {
    struct Case {
        std::string_view key;
        fs::path expected;
    };
    for (const Case& c : {Case{"TuneMate", home_}, Case{"MidiFile", home_ / "MidiFile"},
                          Case{"MateFile", home_ / "MateFile"}, Case{"Other", home_}}) {
        // Each case starts from elsewhere, so a pass shows that GoToFolder moved the current
        // folder. An unknown key such as Other falls back to home.
        fs::current_path(fs::temp_directory_path());
        tunemate::GoToFolder(state_, c.key);
        EXPECT_EQ(fs::current_path(), fs::canonical(c.expected)) << c.key;
    }
}

TEST_F(HomeFolderTest, AHomeFolderThatIsASubFolderStandsForItsParent) {
    for (const char* sub : {"MidiFile", "MateFile"}) {
        // A home that is itself MidiFile or MateFile is treated as its parent, so every key still
        // lands in the right place.
        state_.shell.HomeFolder = home_ / sub;
        tunemate::GoToFolder(state_, "TuneMate");
        EXPECT_EQ(fs::current_path(), fs::canonical(home_)) << sub;
        tunemate::GoToFolder(state_, "MateFile");
        EXPECT_EQ(fs::current_path(), fs::canonical(home_ / "MateFile")) << sub;
    }
}

TEST_F(HomeFolderTest, FoldersThatAreNotThereAreIgnored) {
    struct Case {
        const char* name;
        fs::path home;
        std::string_view key;
        fs::path expected;  // what is current afterwards
    };
    fs::remove_all(home_ / "MateFile");
    const fs::path elsewhere = fs::canonical(fs::temp_directory_path());
    // With home present but MateFile gone, the current folder ends in home. With no home at all,
    // it stays where it was.
    for (const Case& c : {Case{"no MateFile folder", home_, "MateFile", home_},
                          Case{"no home folder", home_ / "gone", "TuneMate", elsewhere},
                          Case{"no home, MidiFile", home_ / "gone", "MidiFile", elsewhere}}) {
        fs::current_path(elsewhere);
        state_.shell.HomeFolder = c.home;
        tunemate::GoToFolder(state_, c.key);
        EXPECT_EQ(fs::current_path(), fs::canonical(c.expected)) << c.name;
    }
}

TEST_F(HomeFolderTest, AFileThatCannotBeWrittenIsIgnored) {
    // A folder in the file's place: it cannot be created or truncated.
    fs::create_directory(home_ / "TuneMate.cfg");
    state_.link.params().MidiOutDevice = 3;
    tunemate::WriteConfiguration(state_);
    EXPECT_TRUE(fs::is_directory(home_ / "TuneMate.cfg"));
    // Even when the write fails, home is left current and no engine call is made.
    EXPECT_EQ(fs::current_path(), fs::canonical(home_));
    EXPECT_TRUE(engine_.calls.empty());
}

TEST_F(HomeFolderTest, WriteStoresOutputInputAndThroughChannel) {
    struct Case {
        int8_t out, in;
        int32_t through;
        std::vector<unsigned char> bytes;
    };
    // Output -1 is stored as the unsigned byte 255.
    for (const Case& c : {Case{-1, 0, 0, {255, 0, 0}},  // the built-in synthesiser
                          Case{0, 2, 15, {0, 2, 15}},   // the second entry of the output list
                          Case{3, 1, 9, {3, 1, 9}}}) {
        state_.link.params().MidiOutDevice = c.out;
        state_.link.params().MidiInDevice = c.in;
        state_.input.ThroughChannel = c.through;
        tunemate::WriteConfiguration(state_);
        EXPECT_EQ(readConfig(), c.bytes);
    }
}

TEST_F(HomeFolderTest, ReadTakesWhatIsThereAndDefaultsTheRest) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        int8_t out, in;
        int32_t through;
    };
    // Missing bytes default to output -1, input 0 and channel 0. Byte 255 reads back as -1, and a
    // channel of 200 is out of range and becomes 0.
    const std::vector<Case> cases = {
        {"whole", {2, 1, 5}, 2, 1, 5},  {"mapper", {255, 3, 0}, -1, 3, 0},
        {"two bytes", {2, 1}, 2, 1, 0}, {"one byte", {4}, 4, 0, 0},
        {"empty", {}, -1, 0, 0},        {"channel out of range", {1, 1, 200}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        ProgramState state(engine_);
        state.shell.HomeFolder = home_;
        // The 7s are set so that any default seen afterwards must come from reading, not from what
        // was there before.
        state.link.params().MidiOutDevice = 7;  // whatever was there before
        state.link.params().MidiInDevice = 7;
        state.input.ThroughChannel = 7;
        writeConfig(c.bytes);
        tunemate::ReadConfiguration(state);
        // An existing file counts as found even when it is empty.
        EXPECT_TRUE(state.shell.ConfigFound) << c.name;
        EXPECT_EQ(state.link.params().MidiOutDevice, c.out) << c.name;
        EXPECT_EQ(state.link.params().MidiInDevice, c.in) << c.name;
        EXPECT_EQ(state.input.ThroughChannel, c.through) << c.name;
    }
}

TEST_F(HomeFolderTest, AMissingFileChangesNothing) {
    state_.link.params().MidiOutDevice = 2;
    state_.shell.ConfigFound = true;
    tunemate::ReadConfiguration(state_);
    // With no file, ConfigFound is cleared while the device settings stay as they were.
    EXPECT_FALSE(state_.shell.ConfigFound);
    EXPECT_EQ(state_.link.params().MidiOutDevice, 2);
    EXPECT_TRUE(engine_.calls.empty());
}

// Runs `call` and says whether it came back within two seconds. A call stuck opening a FIFO
// is let go by opening the FIFO's other ends, so a failing test does not hang.
bool ReturnsPromptly(const fs::path& fifo, const std::function<void()>& call) {
    // The call runs on its own thread so that a call blocked opening a FIFO cannot hang the test.
    auto done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return true;
    // Opening the FIFO once for writing and once for reading, without blocking, gives a call stuck
    // on either side the partner it waits for. Each descriptor is closed at once.
    for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
        const int fd = ::open(fifo.c_str(), flags);
        if (fd >= 0) ::close(fd);
    }
    // Waits for the call to finish before returning, so the state it captured by reference is
    // still alive while it runs.
    done.wait();
    return false;
}

TEST_F(HomeFolderTest, OnlyARegularFileIsReadOrWritten) {
    const fs::path config = home_ / "TuneMate.cfg";
    const fs::path fifo = home_ / "settings.fifo";
    struct Case {
        const char* name;
        std::function<void()> make;
        fs::file_type type;  // what stays at the name
    };
    const std::vector<Case> cases = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(config.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"a link to a FIFO",
         [&] {
             ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             fs::create_symlink(fifo, config);
         },
         fs::file_type::symlink},
        {"a folder", [&] { fs::create_directory(config); }, fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both names are cleared each round, because one case's leftovers would block the next
        // case's make.
        fs::remove_all(config);
        fs::remove_all(fifo);
        c.make();
        ProgramState state(engine_);
        state.shell.HomeFolder = home_;
        state.shell.ConfigFound = true;
        state.link.params().MidiOutDevice = 3;
        state.input.ThroughChannel = 7;

        // In the link case the FIFO itself is opened to free the call, since opening through the
        // link reaches it.
        const fs::path watched = fs::exists(fifo) ? fifo : config;
        EXPECT_TRUE(ReturnsPromptly(watched, [&] { tunemate::ReadConfiguration(state); }))
            << "reading waited for a writer";
        EXPECT_FALSE(state.shell.ConfigFound) << "nothing was read";
        EXPECT_EQ(state.link.params().MidiOutDevice, 3);
        EXPECT_EQ(state.input.ThroughChannel, 7);

        EXPECT_TRUE(ReturnsPromptly(watched, [&] { tunemate::WriteConfiguration(state); }))
            << "writing waited for a reader";
        // The link is still a link and the FIFO still a FIFO: writing did not swap them for a
        // regular file.
        EXPECT_EQ(fs::symlink_status(config).type(), c.type) << "the name is left as it was";
    }
    fs::remove_all(config);
    fs::remove_all(fifo);
}

}  // namespace
