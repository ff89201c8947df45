// The MIDI file player's logic over a sequencer that plays nothing and timers ticked by hand:
// auto play through a folder of small files, choosing a file, Stop, broken files, the
// glissandi.
#include "player/midi_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../app/shell_fakes.h"
#include "app/midi_file_writer.h"
#include "core/device_config.h"
#include "support/fake_sequencer.h"
#include "support/recording_dialogs.h"
#include "support/recording_engine.h"

namespace tunemate::testing {
namespace {

namespace fs = std::filesystem;

// A short tune: one note a quarter long at 120 a minute (500 ms), 480 ticks.
std::vector<uint8_t> Tune(int key) {
    MidiFileTrack track;
    track.tempo(0, 500000);
    track.note(0, 480, 0, key, 100);
    return EncodeMidiFile(track, 480);
}

class ManualClock final : public TickClock {
  public:
    uint64_t tickCountMs() const override { return now; }
    void sleepMs(uint32_t ms) override { now += ms; }
    uint64_t now = 5000;
};

struct PlayerRig {
    explicit PlayerRig(const std::string& name) : folder(name) {
        state.shell.HomeFolder = folder.path();
        fs::create_directories(folder.path() / "MidiFile");
        player.setView(&view);
        player.setTimers(&timers);
    }
    void put(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(WriteBinaryFile(folder.path() / "MidiFile" / name, bytes));
    }
    // The files opened, in order.
    std::vector<std::string> opened() const {
        std::vector<std::string> names;
        for (const std::string& line : sequencer.log) {
            if (line.rfind("open ", 0) == 0) names.push_back(line.substr(5, line.rfind(' ') - 5));
        }
        return names;
    }
    // One tick of Timer2 as the window gives it: only while it runs.
    void advanceTick() {
        if (timers.advance()) player.Timer2Timer();
    }

    ScratchFolder folder;
    RecordingEngine engine;
    ProgramState state{engine};
    RecordingDialogs dialogs;
    FakeSequencer sequencer;
    HandTimers timers;
    RecordingPlayerView view;
    MidiPlayer player{state, dialogs, sequencer};
};

TEST(MidiPlayer, ListsTheMidiFilesWhateverTheirLetterCaseSortedWithoutRegardToIt) {
    PlayerRig rig("player_list");
    for (const char* name : {"b.mid", "A.MID", "c.Mid", "notes.txt", "x.midi"})
        rig.put(name, Tune(60));
    fs::create_directories(rig.folder.path() / "MidiFile" / "folder.mid");
    rig.player.ReadFileList();
    EXPECT_EQ(rig.view.list, (std::vector<std::string>{"A.MID", "b.mid", "c.Mid"}));
    EXPECT_TRUE(rig.timers.progress() && rig.timers.advance())
        << "the first reading changes nothing";

    // A file added later changes the list: auto play stops and starts again at the first.
    rig.player.BitBtn1Click();
    rig.sequencer.finish();
    rig.advanceTick();
    ASSERT_EQ(rig.player.position(), 2);
    rig.put("d.mid", Tune(62));
    rig.player.ReadFileList();
    EXPECT_EQ(rig.player.position(), 0);
    EXPECT_FALSE(rig.timers.progress() || rig.timers.advance());
    EXPECT_EQ(rig.view.progress, 0);
}

TEST(MidiPlayer, AutoPlayPlaysEveryFileInListOrderAndEndsWithBothTimersOff) {
    PlayerRig rig("player_auto");
    for (const char* name : {"Waltz.mid", "ballad.MID", "Boogie.mid"}) rig.put(name, Tune(60));
    rig.player.ReadFileList();
    rig.state.link.takeOutput();
    rig.engine.clear();

    rig.player.BitBtn1Click();
    EXPECT_EQ(rig.opened(), std::vector<std::string>{"ballad.MID"});
    EXPECT_EQ(rig.view.caption, "MIDI PLAYER - ballad.MID");
    EXPECT_EQ(rig.view.range, 480);
    EXPECT_TRUE(rig.timers.progress() && rig.timers.advance());
    // beatlink lets the output go first, once; each file is preceded by the reset sequence.
    EXPECT_EQ(rig.engine.summary(),
              (std::vector<std::string>{"Params 247", "Short 121 0 0", "Short 255 0 0",
                                        "Short 127 0 0", "Short 125 0 0"}));
    EXPECT_EQ(fs::current_path(), rig.folder.path() / "MidiFile");

    // While a file plays, the advance only keeps the busy flag.
    rig.advanceTick();
    EXPECT_TRUE(rig.player.busy());
    EXPECT_EQ(rig.opened().size(), 1u);
    rig.sequencer.positionNow = 240;
    rig.player.Timer1Timer();
    EXPECT_EQ(rig.view.progress, 240);

    for (int i = 0; i < 2; ++i) {
        rig.sequencer.finish();
        rig.advanceTick();
    }
    EXPECT_EQ(rig.opened(), (std::vector<std::string>{"ballad.MID", "Boogie.mid", "Waltz.mid"}));
    EXPECT_EQ(rig.view.caption, "MIDI PLAYER - Waltz.mid");

    rig.sequencer.finish();
    rig.advanceTick();
    EXPECT_FALSE(rig.timers.progress() || rig.timers.advance());
    EXPECT_EQ(rig.player.position(), 0);
    EXPECT_FALSE(rig.player.busy());
    EXPECT_EQ(rig.view.progress, 0);
    EXPECT_EQ(rig.opened().size(), 3u);

    // The next auto play begins again with the first file.
    rig.player.BitBtn1Click();
    EXPECT_EQ(rig.opened().back(), "ballad.MID");
    EXPECT_TRUE(rig.dialogs.log.empty());
}

TEST(MidiPlayer, AutoPlayGoesThroughMoreFilesThanASignedByteCounts) {
    PlayerRig rig("player_many");
    for (int i = 0; i < 130; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "T%03d.mid", i);
        rig.put(name, Tune(60));
    }
    rig.player.ReadFileList();
    rig.player.BitBtn1Click();
    for (int i = 0; i < 130; ++i) {
        rig.sequencer.finish();
        rig.advanceTick();
    }
    EXPECT_EQ(rig.opened().size(), 130u);
    EXPECT_EQ(rig.opened().back(), "T129.mid");
    EXPECT_FALSE(rig.timers.advance());
}

TEST(MidiPlayer, AutoPlayOfAnEmptyFolderEndsAtOnce) {
    PlayerRig rig("player_empty");
    rig.player.ReadFileList();
    rig.player.BitBtn1Click();
    EXPECT_TRUE(rig.opened().empty());
    EXPECT_FALSE(rig.timers.progress() || rig.timers.advance());
    EXPECT_FALSE(rig.player.busy());
    EXPECT_EQ(rig.player.listCount(), 0);

    // With no folder at all it is the same.
    fs::remove_all(rig.folder.path() / "MidiFile");
    rig.timers.set(true, true);
    rig.player.BitBtn1Click();
    EXPECT_TRUE(rig.opened().empty());
    EXPECT_FALSE(rig.timers.advance());
    EXPECT_TRUE(rig.dialogs.log.empty());
}

TEST(MidiPlayer, ChoosingAFileStopsAutoPlayFromAdvancing) {
    PlayerRig rig("player_choose");
    for (const char* name : {"a.mid", "b.mid"}) rig.put(name, Tune(60));
    const fs::path chosen = rig.folder.path() / "Mine.mid";
    ASSERT_TRUE(WriteBinaryFile(chosen, Tune(64)));
    rig.player.ReadFileList();
    rig.player.BitBtn1Click();

    rig.dialogs.openFile = chosen.string();
    rig.player.BitBtn3Click();
    EXPECT_EQ(rig.dialogs.log.front(), "open dialog [*.MID|*.MID] [MID]");
    EXPECT_EQ(rig.view.caption, "MIDI PLAYER - " + chosen.string());
    EXPECT_EQ(rig.opened().back(), chosen.string());
    EXPECT_EQ(rig.sequencer.log.back(), "open " + chosen.string() + " -1") << "opened, not started";
    EXPECT_TRUE(rig.timers.progress());
    EXPECT_FALSE(rig.timers.advance());
    EXPECT_TRUE(rig.player.busy());

    // Even an advance that comes late does not move on while the choice rules.
    rig.player.PlayNext();
    EXPECT_EQ(rig.opened().back(), chosen.string());

    // The Play button opens the chosen file again and plays it.
    rig.player.MediaPlayer1Click();
    EXPECT_EQ(rig.opened().back(), chosen.string());
    EXPECT_EQ(rig.sequencer.log.back(), "play");

    // A cancelled choice leaves the player stopped with both timers off.
    rig.dialogs.openFile.reset();
    rig.player.BitBtn3Click();
    EXPECT_FALSE(rig.timers.progress() || rig.timers.advance());
    EXPECT_EQ(rig.view.progress, 0);
}

TEST(MidiPlayer, ABrokenFileShowsAnErrorAndAutoPlayGoesOnWithTheNext) {
    PlayerRig rig("player_broken");
    std::vector<uint8_t> cut = Tune(60);
    cut.resize(cut.size() - 6);  // the track runs past the end of the file
    rig.put("a.mid", cut);
    rig.put("b.mid", {'n', 'o', 't', ' ', 'M', 'I', 'D', 'I'});
    rig.put("c.mid", Tune(67));
    rig.player.ReadFileList();

    // Even after Stop, with both timers off, a first file that fails does not end auto play.
    rig.player.BitBtn2Click();
    rig.player.BitBtn1Click();
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    EXPECT_NE(rig.dialogs.messages[0].find("a.mid"), std::string::npos);
    EXPECT_EQ(rig.dialogs.log[0], "beep error");
    EXPECT_TRUE(rig.dialogs.log[1].ends_with("[ERROR] !")) << rig.dialogs.log[1];
    EXPECT_TRUE(rig.timers.advance());

    rig.advanceTick();
    ASSERT_EQ(rig.dialogs.messages.size(), 2u);
    EXPECT_NE(rig.dialogs.messages[1].find("not a standard MIDI file"), std::string::npos);

    rig.advanceTick();
    EXPECT_EQ(rig.opened(), (std::vector<std::string>{"a.mid", "b.mid", "c.mid"}));
    EXPECT_EQ(rig.sequencer.log.back(), "play");
    EXPECT_EQ(rig.dialogs.messages.size(), 2u);
}

TEST(MidiPlayer, StopEndsThePlayingAndTheNextAutoPlayStartsAtTheFirstFile) {
    PlayerRig rig("player_stop");
    for (const char* name : {"a.mid", "b.mid", "c.mid"}) rig.put(name, Tune(60));
    rig.player.ReadFileList();
    rig.player.BitBtn1Click();
    rig.sequencer.finish();
    rig.advanceTick();
    ASSERT_EQ(rig.opened().back(), "b.mid");

    rig.player.BitBtn2Click();
    EXPECT_EQ(rig.sequencer.log.back(), "stop");
    EXPECT_FALSE(rig.timers.progress() || rig.timers.advance());
    EXPECT_EQ(rig.player.position(), 0);
    EXPECT_FALSE(rig.player.busy());
    EXPECT_EQ(rig.view.progress, 0);

    rig.player.BitBtn1Click();
    EXPECT_EQ(rig.opened().back(), "a.mid");

    // Leaving the main screen closes the device and stops both timers.
    rig.player.CloseDeviceAndStopTimers();
    EXPECT_EQ(rig.sequencer.log.back(), "close");
    EXPECT_FALSE(rig.timers.progress() || rig.timers.advance());
}

TEST(MidiPlayer, FilesPlayOnTheChosenOutput) {
    PlayerRig rig("player_output");
    rig.put("a.mid", Tune(60));
    rig.player.ReadFileList();
    rig.state.link.params().MidiOutDevice = 3;
    rig.player.BitBtn1Click();
    EXPECT_EQ(rig.sequencer.log.front(), "open a.mid 3");
}

TEST(MidiPlayer, AMissingGlissandoPlaysNothingAndSaysNothing) {
    PlayerRig rig("player_glis_missing");
    rig.state.link.takeOutput();
    rig.engine.clear();
    ManualClock clock;
    for (GlissandoKind kind : {GlissandoKind::kStart, GlissandoKind::kEnd}) {
        rig.player.Glissando(kind, clock);
    }
    EXPECT_TRUE(rig.sequencer.log.empty());
    EXPECT_TRUE(rig.dialogs.log.empty());
    EXPECT_TRUE(rig.engine.calls.empty()) << "the output stays with beatlink";
    EXPECT_EQ(clock.now, 5000u);
    EXPECT_EQ(rig.player.currentFile(), "Glisdn.mid");
}

TEST(MidiPlayer, TheGlissandoIsWaitedForButNoLongerThanItsLengthAndASecond) {
    PlayerRig rig("player_glis");
    // 1920 ticks at 120 a minute: two seconds.
    MidiFileTrack track;
    track.note(0, 1920, 0, 60, 90);
    ASSERT_TRUE(WriteBinaryFile(rig.folder.path() / "Glisup.mid", EncodeMidiFile(track, 480)));
    ASSERT_TRUE(WriteBinaryFile(rig.folder.path() / "Glisdn.mid", EncodeMidiFile(track, 480)));
    rig.state.link.takeOutput();
    rig.engine.clear();

    // A device that reports the end: the wait ends with it.
    ManualClock clock;
    rig.sequencer.neverEnds = false;
    rig.sequencer.endsAfterAsks = 5;
    rig.player.Glissando(GlissandoKind::kStart, clock);
    EXPECT_EQ(rig.sequencer.log,
              (std::vector<std::string>{"open Glisup.mid -1", "stop", "play", "stop"}));
    EXPECT_EQ(rig.engine.summary(), std::vector<std::string>{"Params 247"});
    EXPECT_EQ(clock.now, 5000u + 5 * kGlissandoPollMs);

    // A device that never does: the wait is bounded.
    rig.sequencer.log.clear();
    rig.sequencer.neverEnds = true;
    clock.now = 5000;
    rig.player.Glissando(GlissandoKind::kEnd, clock);
    EXPECT_EQ(rig.sequencer.log,
              (std::vector<std::string>{"open Glisdn.mid -1", "stop", "play", "stop"}));
    EXPECT_GE(clock.now, 5000u + 3000u);
    EXPECT_LE(clock.now, 5000u + 3000u + kGlissandoPollMs);
    EXPECT_TRUE(rig.dialogs.log.empty());
}

}  // namespace
}  // namespace tunemate::testing
