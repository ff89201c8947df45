/*
 * Tests opening, saving, merging and the save-changes question through a rig that pairs the file
 * commands with a recording engine, scripted dialogs and a disk whose free space each test can
 * set. Each test gets its own home folder under the temp directory, holding a "MateFile" folder,
 * and runs with that home as the current directory. Dialog answers and chosen names are set on the
 * rig before a command runs. The helpers below then write files into "MateFile", read saved bytes
 * back, and pick the Params commands out of the engine's calls. Each test checks the dialog log,
 * the view updates, the order of engine commands and the Modified flag.
 */
#include "files/mate_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/mate_fixtures.h"
#include "support/mate_rig.h"
#include "support/recording_engine.h"

namespace tunemate {
namespace {

namespace fs = std::filesystem;
using testing::EngineCall;
using testing::RecordingEngine;
using testing::RichMateFile;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// Binary mode passes every byte through unchanged, so the saved file can be compared byte for byte
// with the fixture files.
Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An existing file of the same name is truncated, so a test can overwrite a file it wrote earlier.
void WriteBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A home folder of its own with its "MateFile" folder; the program starts there.
class MateFilesTest : public ::testing::Test {
  protected:
    // The folder name carries the test's name and the process id, so tests in other processes get
    // folders of their own; remove_all first clears anything left under the same name.
    MateFilesTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        home = fs::temp_directory_path() /
               ("tunemate_files_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        mates = home / "MateFile";
        fs::remove_all(home);
        fs::create_directories(mates);
        // The directory the test started in is kept, because Open and Save are checked to leave
        // the current directory at home.
        previous = fs::current_path();
        fs::current_path(home);
        state.shell.HomeFolder = home;
    }
    // Going back to the previous directory comes before the removal, so the process is not left in
    // a folder that no longer exists.
    ~MateFilesTest() override {
        fs::current_path(previous);
        fs::remove_all(home);
    }

    // The file, opened through the Open dialog.
    OpenResult open(const Bytes& bytes, const char* name = "song.TMT") {
        // The dialog is given only the bare name; the tests rely on the file commands finding it
        // inside the "MateFile" folder, where it is written here.
        WriteBytes(mates / name, bytes);
        rig.dialogs.openFile = name;
        return rig.files.Open();
    }
    // Saved through the Save dialog; the file's bytes.
    Bytes save(const char* name = "saved.TMT") {
        rig.dialogs.saveFile = name;
        // Every caller expects the save to succeed; the bytes are then read from the "MateFile"
        // folder under the same name.
        EXPECT_EQ(rig.files.Save(), SaveResult::kSaved);
        return ReadBytes(mates / name);
    }
    // The Params commands sent, in order.
    std::vector<int> commands() const {
        std::vector<int> out;
        for (const EngineCall& call : rig.engine.calls) {
            // Other kinds of engine call are skipped, so the list holds Params commands only.
            if (call.kind == EngineCall::kParams) out.push_back(call.params.Command);
        }
        return out;
    }
    bool logged(const std::string& line) const {
        const Lines& log = rig.dialogs.log;
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    fs::path home;
    fs::path mates;
    fs::path previous;
    // The disk's free space is what Save checks; it is declared before the rig, so the rig that
    // holds its address is built after it and destroyed before it.
    testing::SpaceDisk disk;
    testing::MateRig<RecordingEngine> rig{&disk};
    // Declared after the rig, so it refers to a state that already exists.
    ProgramState& state = rig.state;
};

TEST_F(MateFilesTest, OpenedRichFileSavesBackToTheSameBytesTwice) {
    EXPECT_EQ(open(RichMateFile()), OpenResult::kOpened);
    EXPECT_FALSE(state.shell.Modified);
    EXPECT_EQ(fs::current_path(), home);
    EXPECT_EQ(rig.dialogs.log,
              (Lines{"open dialog [TUNEMATE   *.TMT|*.TMT] [TMT]", "play/test shown"}));
    EXPECT_EQ(rig.view.updates,
              (Lines{"file " + (mates / "song.TMT").string(), "tempobar 250", "split 84", "damp on",
                     "autonotes 2", "panbar 1 0", "panbar 2 127", "panbar 3 30", "panbar 4 100",
                     "thrubox 15", "tab 42"}));
    EXPECT_EQ(state.input.ThroughChannel, 15);
    EXPECT_EQ(state.live.ThroughTranspose, -24);

    // Modified is set by hand so the save can be seen to clear it.
    state.shell.Modified = true;
    EXPECT_EQ(save("a.TMT"), RichMateFile());
    EXPECT_FALSE(state.shell.Modified);
    EXPECT_EQ(rig.view.updates.back(), "file " + (mates / "a.TMT").string());
    // Saving leaves the damp switch as it is, so a second save writes the same.
    EXPECT_EQ(state.live.Damp, 1);
    EXPECT_EQ(save("b.TMT"), RichMateFile());
    EXPECT_EQ(fs::current_path(), home);
}

// What beatlink hears while a file is opened: the stop, the two clears around the panic,
// the file's hits, pans, time signature and tempo, then the bar count, the time signature
// once more and the parts' pans of the combo refresh.
TEST_F(MateFilesTest, OpenTellsBeatlinkEverythingInOrder) {
    // One hit (step 9, drum 11, velocity 90), one pan for drum 11, then the settings. The file's
    // bar count is 1, which comes back below as command 1.
    open({9, 11, 90, 0, 255, 11, 20, 254, 255, 1, 96, 0, 60, 60, 60, 60, 0, 54, 0, 253});
    const std::vector<int> sent = commands();
    // Finds `run` as an unbroken stretch of commands at or after `from` and returns where it
    // starts, so each later search begins after the run before it.
    auto at = [&](size_t from, std::vector<int> run) {
        auto found =
            std::search(sent.begin() + static_cast<long>(from), sent.end(), run.begin(), run.end());
        EXPECT_NE(found, sent.end()) << "run starting " << run.front() << " after " << from;
        return static_cast<size_t>(found - sent.begin());
    };
    EXPECT_EQ(sent.front(), kStop);  // the sequence stops first
    const size_t firstClear = at(0, {kClearPattern});
    const size_t secondClear = at(firstClear + 1, {kClearPattern});
    // What reading the file sends: the hit, its pan, the time signature, then the tempo as an
    // update.
    const size_t hit = at(secondClear + 1, {kUpdate, kDrumPan, kTimeSignature, kUpdate});
    // The bar count goes out as a Params command whose number is the count itself, followed by the
    // time signature once more.
    const size_t applied = at(hit + 4, {1, kTimeSignature});
    // Five channel pans from the combo refresh.
    at(applied + 2, {kChannelPan, kChannelPan, kChannelPan, kChannelPan, kChannelPan});
    EXPECT_EQ(rig.panics, 3 + 1);  // three from the stop, then Open's own

    const EngineCall* cell = nullptr;
    for (const EngineCall& call : rig.engine.calls) {
        // The last hit written: a command 0 that carries a velocity.
        if (call.kind == EngineCall::kParams && call.params.Command == kUpdate &&
            call.params.Value != 0)
            cell = &call;
    }
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->params.Row, 9);
    EXPECT_EQ(cell->params.Column, 11);
    EXPECT_EQ(cell->params.Value, 90);
    // Drum 11 is the last drum hit, so its tab is the one selected.
    EXPECT_EQ(rig.view.updates.back(), "tab 11");
}

TEST_F(MateFilesTest, HitAtStep0StillPlaysAfterSaveAndOpen) {
    rig.drums.SetDrumCell(0, 11, 100);  // bar 8, position 32
    // Step 40 lies in bar 2, steps 33 to 64, but step 0 counts as bar 8, so the saved bar count
    // must be 8.
    rig.drums.SetDrumCell(40, 9, 100);
    const Bytes saved = save();

    testing::MateRig<RecordingEngine> other{&disk};
    other.state.shell.HomeFolder = home;
    other.dialogs.openFile = "saved.TMT";
    WriteBytes(mates / "saved.TMT", saved);
    EXPECT_EQ(other.files.Open(), OpenResult::kOpened);
    EXPECT_EQ(other.state.drums.DrumBars, 8);
    EXPECT_EQ(other.state.drums.DrumGrid[0][11], 100);
    bool barsSent = false;
    for (const EngineCall& call : other.engine.calls) {
        // Command 8 is the bar count of 8 being applied; with a smaller count the hit at step 0
        // would fall outside the pattern.
        if (call.kind == EngineCall::kParams && call.params.Command == 8) barsSent = true;
    }
    EXPECT_TRUE(barsSent);
}

TEST_F(MateFilesTest, CancelledOpenDialogStillAppliesBarsAndTimeSignatureAndSelectsTab0) {
    rig.drums.SetDrumCell(5, 30, 77);
    state.drums.DrumBars = 3;
    state.drums.TimeSig = 1;
    state.shell.Modified = false;
    // Clearing the recorded calls first leaves only what Open sends.
    rig.engine.clear();
    // Modified is false, so no save question comes before the dialog.
    EXPECT_EQ(rig.files.Open(), OpenResult::kCancelled);

    const std::vector<int> sent = commands();
    // Even with no file chosen, the current bar count of 3 is sent, followed by the time
    // signature.
    const auto bars = std::find(sent.begin(), sent.end(), 3);
    ASSERT_NE(bars, sent.end());
    ASSERT_NE(bars + 1, sent.end());
    EXPECT_EQ(bars[1], kTimeSignature);
    // No clear is sent, so the existing pattern survives, as the grid check below confirms.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kClearPattern), 0);
    EXPECT_EQ(rig.view.updates, (Lines{"tab 0"}));
    EXPECT_EQ(rig.dialogs.log, (Lines{"open dialog [TUNEMATE   *.TMT|*.TMT] [TMT]"}));
    EXPECT_EQ(state.drums.DrumGrid[5][30], 77);
    EXPECT_FALSE(state.shell.Modified);
    EXPECT_EQ(fs::current_path(), home);
}

TEST_F(MateFilesTest, MissingFileWarnsAndLeavesThePatternsAlone) {
    rig.drums.SetDrumCell(5, 30, 77);
    state.shell.Modified = false;
    rig.dialogs.openFile = "gone.TMT";
    rig.engine.clear();
    EXPECT_EQ(rig.files.Open(), OpenResult::kMissing);
    // The dialog that closes on a missing file is followed by three default beeps and a warning
    // box that names the full path.
    EXPECT_EQ(rig.dialogs.log,
              (Lines{"open dialog [TUNEMATE   *.TMT|*.TMT] [TMT]", "play/test shown",
                     "play/test hidden", "beep default", "beep default", "beep default",
                     "box [" + (mates / "gone.TMT").string() + " does not exist!] [WARNING] !"}));
    EXPECT_EQ(state.drums.DrumGrid[5][30], 77);
    EXPECT_TRUE(rig.view.updates.empty());
    const std::vector<int> sent = commands();
    // Unlike a cancelled dialog, a missing file does not send the bar count and time signature
    // again.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kTimeSignature), 0);

    // A folder is no Mate file either.
    fs::create_directories(mates / "folder.TMT");
    rig.dialogs.openFile = "folder.TMT";
    EXPECT_EQ(rig.files.Open(), OpenResult::kMissing);
}

TEST_F(MateFilesTest, SaveChangesQuestionComesBeforeTheOpenDialog) {
    struct Case {
        std::vector<Answer> answers;
        bool saved;  // a file was written before the open dialog
    };
    // Open ends cancelled in each case, because no file is chosen in the open dialog; only Yes
    // adds a save dialog before it.
    for (const Case& c :
         {Case{{Answer::kCancel}, false}, Case{{Answer::kNo}, false}, Case{{Answer::kYes}, true}}) {
        SCOPED_TRACE(static_cast<int>(c.answers.front()));
        // The file is removed first, so the existence check reflects this case alone.
        fs::remove(mates / "before.TMT");
        rig.dialogs.clear();
        rig.dialogs.answers.assign(c.answers.begin(), c.answers.end());
        rig.dialogs.saveFile = "before.TMT";
        state.shell.Modified = true;
        EXPECT_EQ(rig.files.Open(), OpenResult::kCancelled);
        Lines expected{"ask [Save Changes?] [Confimation]"};
        if (c.saved) expected.push_back("save dialog [TUNEMATE   *.TMT|*.TMT] [TMT]");
        expected.push_back("open dialog [TUNEMATE   *.TMT|*.TMT] [TMT]");
        EXPECT_EQ(rig.dialogs.log, expected);
        EXPECT_EQ(fs::exists(mates / "before.TMT"), c.saved);
    }
}

// Yes saves. When that save does not happen the question comes again: No goes on without
// saving, Cancel stays with the work, which is still unsaved.
TEST_F(MateFilesTest, SaveChangesQuestionAsksAgainUntilSavedOrAnswered) {
    struct Case {
        const char* name;
        // Answers are used in order, one for each time the question is asked.
        std::vector<Answer> answers;
        // No name stands for a cancelled save dialog.
        std::optional<std::string> saveFile;
        // The free space in bytes. 100 is below the 1024 bytes Save needs, so with Yes the save
        // fails and the question is asked again.
        std::optional<std::uintmax_t> free;
        SaveChangesResult result;
        int questions;
        bool modified;
    };
    // For example, "disk full twice, stay": Yes, then a failed save; Yes, then a second failed
    // save; then Cancel. That gives kStay after three questions, with the work still unsaved. A
    // Cancel on the first question gives kGoOn.
    const std::vector<Case> cases{
        {"no", {Answer::kNo}, "x.TMT", 1 << 20, SaveChangesResult::kGoOn, 1, true},
        {"cancel", {Answer::kCancel}, "x.TMT", 1 << 20, SaveChangesResult::kGoOn, 1, true},
        {"yes", {Answer::kYes}, "x.TMT", 1 << 20, SaveChangesResult::kGoOn, 1, false},
        {"dialog cancelled, stay",
         {Answer::kYes, Answer::kCancel},
         std::nullopt,
         1 << 20,
         SaveChangesResult::kStay,
         2,
         true},
        {"disk full, give up",
         {Answer::kYes, Answer::kNo},
         "x.TMT",
         100,
         SaveChangesResult::kGoOn,
         2,
         true},
        {"disk full twice, stay",
         {Answer::kYes, Answer::kYes, Answer::kCancel},
         "x.TMT",
         100,
         SaveChangesResult::kStay,
         3,
         true},
        {"no folder, stay",
         {Answer::kYes, Answer::kCancel},
         "nowhere/x.TMT",
         1 << 20,
         SaveChangesResult::kStay,
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.dialogs.clear();
        rig.dialogs.answers.assign(c.answers.begin(), c.answers.end());
        rig.dialogs.saveFile = c.saveFile;
        disk.free = c.free;
        state.shell.Modified = true;
        EXPECT_EQ(rig.files.SaveChangesQuestion(), c.result);
        EXPECT_EQ(std::count(rig.dialogs.log.begin(), rig.dialogs.log.end(),
                             "ask [Save Changes?] [Confimation]"),
                  c.questions);
        EXPECT_EQ(state.shell.Modified, c.modified);
    }
    // With nothing modified, the question is not asked at all, and the answer is kGoOn.
    rig.dialogs.clear();
    state.shell.Modified = false;
    EXPECT_EQ(rig.files.SaveChangesQuestion(), SaveChangesResult::kGoOn);
    EXPECT_TRUE(rig.dialogs.log.empty());
}

TEST_F(MateFilesTest, OpenStaysWithTheWorkWhenItsSaveFailsAndTheUserCancels) {
    rig.drums.SetDrumCell(5, 30, 77);
    state.shell.Modified = true;
    // Yes leads to a save that fails on 10 bytes of free space, and the second question is
    // answered Cancel.
    rig.dialogs.answers = {Answer::kYes, Answer::kCancel};
    disk.free = 10;
    rig.dialogs.saveFile = "x.TMT";
    // Open gives up before its own dialog, so the pattern and the Modified flag stay as they were.
    EXPECT_EQ(rig.files.Open(), OpenResult::kAbandoned);
    EXPECT_FALSE(logged("open dialog [TUNEMATE   *.TMT|*.TMT] [TMT]"));
    EXPECT_TRUE(state.shell.Modified);
    EXPECT_EQ(state.drums.DrumGrid[5][30], 77);
    EXPECT_EQ(fs::current_path(), home);
}

TEST_F(MateFilesTest, SaveChecksTheFreeSpaceFirst) {
    struct Case {
        std::optional<std::uintmax_t> free;
        SaveResult result;
        Lines boxes;
    };
    // 1023 bytes is refused and 1024 is accepted, so 1024 is the least free space Save takes. When
    // the free space cannot be read, an error is shown but the file is still written.
    const std::vector<Case> cases{
        {std::nullopt,
         SaveResult::kSaved,
         {"beep error", "box [Can not read disk free area!] [ERROR] !"}},
        {1023, SaveResult::kNoSpace, {"beep error", "box [NOT ENOUGH DISK SPACE!] [DISK FULL] !"}},
        {1024, SaveResult::kSaved, {}},
    };
    for (const Case& c : cases) {
        // -1 marks the case where the free space cannot be read.
        SCOPED_TRACE(c.free ? static_cast<long>(*c.free) : -1L);
        fs::remove(mates / "s.TMT");
        rig.dialogs.clear();
        rig.dialogs.saveFile = "s.TMT";
        disk.free = c.free;
        state.shell.Modified = true;
        EXPECT_EQ(rig.files.Save(), c.result);
        Lines expected{"save dialog [TUNEMATE   *.TMT|*.TMT] [TMT]"};
        expected.insert(expected.end(), c.boxes.begin(), c.boxes.end());
        EXPECT_EQ(rig.dialogs.log, expected);
        EXPECT_EQ(fs::exists(mates / "s.TMT"), c.result == SaveResult::kSaved);
        // Only a completed save clears Modified; a refusal for space keeps the changes marked.
        EXPECT_EQ(state.shell.Modified, c.result != SaveResult::kSaved);
    }
}

// No save name is set, so the dialog reads as cancelled. Modified is still cleared, yet the folder
// stays empty.
TEST_F(MateFilesTest, CancelledSaveDialogWritesNothingAndCountsAsSaved) {
    state.shell.Modified = true;
    EXPECT_EQ(rig.files.Save(), SaveResult::kCancelled);
    EXPECT_FALSE(state.shell.Modified);
    EXPECT_TRUE(fs::is_empty(mates));
    EXPECT_EQ(fs::current_path(), home);
}

TEST_F(MateFilesTest, FailedSaveSaysSoKeepsTheChangesAndTheOldFile) {
    WriteBytes(mates / "old.TMT", RichMateFile());
    fs::create_directories(mates / "taken.TMT");
    // A folder that does not exist and a name already taken by a folder both make the write fail.
    for (const char* name : {"nowhere/x.TMT", "taken.TMT"}) {
        SCOPED_TRACE(name);
        rig.dialogs.clear();
        rig.dialogs.saveFile = name;
        state.shell.Modified = true;
        EXPECT_EQ(rig.files.Save(), SaveResult::kFailed);
        EXPECT_TRUE(state.shell.Modified);
        ASSERT_EQ(rig.dialogs.log.size(), 3u);
        EXPECT_EQ(rig.dialogs.log[1], "beep error");
        // Only the start of the box text is checked; rfind at position 0 tests for a prefix.
        EXPECT_EQ(
            rig.dialogs.log[2].rfind("box [" + (mates / name).string() + " cannot be saved!", 0),
            0u);
        EXPECT_TRUE(rig.view.updates.empty());
    }
    EXPECT_EQ(ReadBytes(mates / "old.TMT"), RichMateFile());
    // Only old.TMT and the folder taken.TMT remain, so a failed save leaves no new file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(mates), fs::directory_iterator()), 2);
}

TEST_F(MateFilesTest, SaveOfACellAtStep253TellsTheUserAndKeepsTheRestReadable) {
    state.combo.WriteCell(253, 2, 90);
    state.combo.WriteCell(254, 3, 91);
    state.shell.Modified = true;
    const Bytes saved = save();
    // Step 253 is 7 × 32 + 29, which gives bar 8, position 29.
    EXPECT_TRUE(logged(
        "box [The combo cell of bar 8, position 29 cannot be kept in a Mate file and was left "
        "out!] [WARNING] !"));
    EXPECT_FALSE(state.shell.Modified);
    EXPECT_EQ(state.combo.ComboCells[253], 2);  // still in the program

    testing::MateRig<RecordingEngine> other{&disk};
    other.state.shell.HomeFolder = home;
    other.dialogs.openFile = "saved.TMT";
    EXPECT_EQ(other.files.Open(), OpenResult::kOpened);
    // The step left out reads back as empty, while step 254 after it keeps its cell. Writing the
    // reopened state gives the same bytes again.
    EXPECT_EQ(other.state.combo.ComboCells[253], 0);
    EXPECT_EQ(other.state.combo.ComboCells[254], 3);
    EXPECT_EQ(WriteMateFile(other.state).bytes, saved);
}

// Merge keeps the accompaniment: cells, volumes, programs, channels and the through channel;
// the drums, pans, tempo and the other settings come from the file.
TEST_F(MateFilesTest, MergeDrumsKeepsTheAccompanimentAndLeavesUnsavedWork) {
    state.combo.WriteCell(7, 3, 44);
    // Nine programs and eight channels, filling each table as declared; these must survive the
    // merge.
    state.combo.ComboPrograms = {0, 5, 6, 7, 8, 9, 0, 0, 0};
    state.combo.ComboChannels = {3, 6, 7, 8, 9, 0, 0, 0};
    state.input.ThroughChannel = 3;
    state.shell.Modified = false;
    WriteBytes(mates / "song.TMT", RichMateFile());

    rig.dialogs.openFile = "song.TMT";
    EXPECT_EQ(rig.files.MergeDrums(), OpenResult::kOpened);
    EXPECT_EQ(state.combo.ComboCells[7], 3);
    EXPECT_EQ(state.combo.ComboVolumes[7], 44);
    EXPECT_EQ(state.combo.ComboCells[100], 0);
    EXPECT_EQ(state.combo.ComboPrograms, (std::array<int32_t, 9>{0, 5, 6, 7, 8, 9, 0, 0, 0}));
    EXPECT_EQ(state.combo.ComboChannels, (std::array<int32_t, 8>{3, 6, 7, 8, 9, 0, 0, 0}));
    EXPECT_EQ(state.input.ThroughChannel, 3);
    // The view shows the program's own through channel, not the one in the file.
    EXPECT_EQ(rig.view.updates.back(), "thrubox 3");
    EXPECT_EQ(state.drums.DrumGrid[1][9], 127);
    EXPECT_EQ(state.combo.ComboPans[2], 127);
    EXPECT_EQ(state.live.SplitPoint, 84);
    // A merge leaves the result unsaved, even though the file itself was opened cleanly.
    EXPECT_TRUE(state.shell.Modified);

    // Nothing chosen: nothing merged, nothing unsaved.
    rig.dialogs.openFile.reset();
    state.shell.Modified = false;
    EXPECT_EQ(rig.files.MergeDrums(), OpenResult::kCancelled);
    EXPECT_FALSE(state.shell.Modified);
    EXPECT_EQ(state.combo.ComboCells[7], 3);
}

TEST_F(MateFilesTest, OpenSelectsTheTabOfTheLastHitWithATab) {
    // Drum 69 is hit after drum 9 but has no tab, so the tab for drum 9 is selected and becomes
    // the edited drum. A file with no hits selects tab 0.
    open({1, 9, 90, 2, 69, 90, 0, 255});  // drum 69 has no tab; the file ends here
    EXPECT_EQ(rig.view.updates.back(), "tab 9");
    EXPECT_EQ(state.drums.EditDrum, 9);
    open({0, 255});
    EXPECT_EQ(rig.view.updates.back(), "tab 0");
}

}  // namespace
}  // namespace tunemate
