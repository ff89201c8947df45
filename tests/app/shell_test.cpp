// The shell's start-up, moves between screens, panic and exit, read as one timeline of window
// actions, input calls, boxes, lights, pauses and engine calls.
#include "app/shell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "core/device_config.h"
#include "shell_fakes.h"

namespace tunemate::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The four beat lights set back to green, which closes every move onto the drum tabs or main
// screen except ComboToDrumTabs and DrumListToDrumTabs.
const Lines kResetLights{"light BeatOne green", "light BeatTwo green", "light BeatThree green",
                         "light BeatFour green"};
// SilenceAll: the stop, the panic action (both set-ups closed), three more panics, then a
// note-off for every key from 36 to 96 on the through channel.
const Lines kSilenceAllMainHidden{"Params 246", "closeSetup", "closeSetup", "Panic",
                                  "Panic",      "Panic",      "Panic",      "NoteOffs 0 36-96"};
// The same run as kSilenceAllMainHidden, but with the main window up a "show MidiForm" follows
// each of the two closeSetup entries and the first Panic, and none follows the later panics.
const Lines kSilenceAllMainShown{"Params 246",    "closeSetup", "show MidiForm",   "closeSetup",
                                 "show MidiForm", "Panic",      "show MidiForm",   "Panic",
                                 "Panic",         "Panic",      "NoteOffs 0 36-96"};
// The tail of every move into the combo screen. Only TuneMateForm and MidiForm are hidden, so a
// drum tab or grid that was up stays visible beside OrchestraForm. The leading "Params 248" is the
// take of the output; NoTakeWhileTheLibraryHoldsTheOutput shows it is dropped when the link
// already holds the output.
const Lines kToCombo{"Params 248",         "CloseInput",        "OpenInput",
                     "show OrchestraForm", "hide TuneMateForm", "hide MidiForm"};

using Rig = ShellRig;

// Writes the bytes raw, replacing any earlier file. Tests use it to plant a configuration of out
// device, in device and through channel, or a FormUndo.txt that start-up must remove.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    // The write needs a char pointer and a signed stream size, hence the two casts; an empty
    // vector writes an empty file.
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// ---------------------------------------------------------------------------------------
// Moves between the screens.

struct MoveCase {
    // Row label, also used by PrintTo and as the gtest case name.
    const char* name;
    // Pointer to the Shell member under test, called on the rig's shell through .* in the test
    // body.
    void (Shell::*move)();
    // Windows put on screen before the move, as the user would see them on the starting screen.
    std::vector<WindowId> before;
    Lines expected;
    // Expected CurrentScreen afterwards, one of the screen constants.
    int8_t screenAfter;
    // The exact set of visible windows afterwards; any window not listed must be hidden.
    std::vector<WindowId> after;
    bool clearsSuspension;  // directly, or through the panic action of SilenceAll
};
// Makes gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenMoves : public ::testing::TestWithParam<MoveCase> {};

// Each row runs on a fresh rig brought through start-up, so no window or state carries over
// between rows.
TEST_P(ScreenMoves, CallsAndWindowsInOrder) {
    const MoveCase& c = GetParam();
    Rig rig(c.name);
    rig.started();
    rig.windows.onScreen(c.before);
    // Every row starts from the same preset screen value, so a move that leaves CurrentScreen
    // alone reads back kDrumListScreen, which is what the DrumListCancel row expects.
    rig.state.shell.CurrentScreen = kDrumListScreen;
    // Suspension is set before every move so that clearsSuspension can be checked both ways: true
    // rows must end with it false and false rows must leave it true.
    rig.state.input.ChordInputSuspended = true;

    (rig.shell.*c.move)();

    EXPECT_EQ(rig.timeline.entries(), c.expected);
    EXPECT_EQ(rig.state.shell.CurrentScreen, c.screenAfter);
    // Builds the full visibility array from the after list, so an extra window left showing fails
    // the comparison just like a missing one.
    std::array<bool, kWindowCount> visible{};
    for (WindowId id : c.after) visible[static_cast<size_t>(id)] = true;
    EXPECT_EQ(rig.windows.visible, visible);
    EXPECT_EQ(rig.state.input.ChordInputSuspended, !c.clearsSuspension);
}

using W = WindowId;
// In each row, a move from the main screen first closes both set-ups, re-showing MidiForm each
// time. Moves from the drum tabs or grid to combo close them with no re-show, since main is
// hidden. GridToMain ends the suspension without the SilenceAll run that DrumTabsToMain and
// ComboToMain both include. The final lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenMoves,
    ::testing::Values(
        MoveCase{"MainToDrumTabs",
                 &Shell::MoveMainToDrumTabs,
                 {W::kTuneMateForm, W::kMidiForm},
                 Join({{"Params 248", "CloseInput", "OpenInput", "show DrumTab",
                        "hide TuneMateForm", "hide MidiForm"},
                       kResetLights}),
                 kDrumTabsFromMain,
                 {W::kDrumTab},
                 true},
        MoveCase{"MainToCombo",
                 &Shell::MoveMainToCombo,
                 {W::kTuneMateForm, W::kMidiForm},
                 Join({{"closeSetup", "show MidiForm", "closeSetup", "show MidiForm"}, kToCombo}),
                 kComboScreen,
                 {W::kOrchestraForm},
                 true},
        MoveCase{"DrumTabsToMain",
                 &Shell::MoveDrumTabsToMain,
                 {W::kDrumTab},
                 Join({kSilenceAllMainHidden,
                       {"show TuneMateForm", "hide DrumTab", "show MidiForm"},
                       kResetLights}),
                 kMainScreen,
                 {W::kTuneMateForm, W::kMidiForm},
                 true},
        MoveCase{"DrumTabsToCombo",
                 &Shell::MoveDrumTabsToCombo,
                 {W::kDrumTab},
                 Join({{"closeSetup", "closeSetup"}, kToCombo}),
                 kComboScreen,
                 {W::kDrumTab, W::kOrchestraForm},
                 true},
        MoveCase{"DrumTabsToGrid",
                 &Shell::MoveDrumTabsToGrid,
                 {W::kDrumTab},
                 {"show DrumsGrid", "hide DrumTab"},
                 kDrumGridScreen,
                 {W::kDrumsGrid},
                 false},
        MoveCase{"DrumTabsToDrumList",
                 &Shell::MoveDrumTabsToDrumList,
                 {W::kDrumTab},
                 {"show ChangeDrum"},
                 kDrumListScreen,
                 {W::kDrumTab, W::kChangeDrum},
                 false},
        MoveCase{"GridToDrumTabs",
                 &Shell::MoveGridToDrumTabs,
                 {W::kDrumsGrid},
                 Join({{"show DrumTab", "hide DrumsGrid"}, kResetLights}),
                 kDrumTabsFromOther,
                 {W::kDrumTab},
                 false},
        MoveCase{"GridToMain",
                 &Shell::MoveGridToMain,
                 {W::kDrumsGrid},
                 Join({{"show TuneMateForm", "hide DrumsGrid", "show MidiForm"}, kResetLights}),
                 kMainScreen,
                 {W::kTuneMateForm, W::kMidiForm},
                 false},
        MoveCase{"GridToCombo",
                 &Shell::MoveGridToCombo,
                 {W::kDrumsGrid},
                 Join({{"closeSetup", "closeSetup"}, kToCombo}),
                 kComboScreen,
                 {W::kDrumsGrid, W::kOrchestraForm},
                 true},
        MoveCase{"ComboToMain",
                 &Shell::MoveComboToMain,
                 {W::kOrchestraForm},
                 Join({{"show TuneMateForm", "hide OrchestraForm"},
                       kSilenceAllMainShown,
                       {"show MidiForm"}}),
                 kMainScreen,
                 {W::kTuneMateForm, W::kMidiForm},
                 true},
        MoveCase{"ComboToDrumTabs",
                 &Shell::MoveComboToDrumTabs,
                 {W::kOrchestraForm},
                 {"show DrumTab", "hide OrchestraForm"},
                 kDrumTabsFromOther,
                 {W::kDrumTab},
                 false},
        MoveCase{"DrumListToDrumTabs",
                 &Shell::MoveDrumListToDrumTabs,
                 {W::kDrumTab, W::kChangeDrum},
                 {"hide ChangeDrum", "show DrumTab"},
                 kDrumTabsFromOther,
                 {W::kDrumTab},
                 false},
        MoveCase{"DrumListCancel",
                 &Shell::MoveDrumListCancel,
                 {W::kDrumTab, W::kChangeDrum},
                 {"show DrumTab"},
                 kDrumListScreen,
                 {W::kDrumTab, W::kChangeDrum},
                 false}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(ScreenMovesOutput, TakesTheOutputWithTheDeviceJustReadFromTheConfiguration) {
    Rig rig("take_output");
    rig.started();
    // The configuration is written after started(), so the values 2, 1, 3 can only come from the
    // move reading the file again. The bytes map in order to out device, in device and through
    // channel.
    WriteFile(rig.folder.path() / kConfigFileName, {2, 1, 3});
    rig.windows.onScreen({W::kTuneMateForm, W::kMidiForm});

    rig.shell.MoveMainToDrumTabs();

    // ASSERT rather than EXPECT, because front() on an empty call list would be undefined.
    ASSERT_FALSE(rig.engine.calls.empty());
    const EngineCall& take = rig.engine.calls.front();
    ASSERT_EQ(take.kind, EngineCall::kParams);
    EXPECT_EQ(take.params.Command, kTakeOutput);
    EXPECT_EQ(take.params.MidiOutDevice, 2);
    EXPECT_EQ(take.params.MidiInDevice, 1);
    EXPECT_EQ(rig.state.input.ThroughChannel, 3);
    // Once the take has been sent, the link's command is back at kUpdate, so later plain sends
    // carry cell updates and not another take.
    EXPECT_EQ(rig.state.link.params().Command, kUpdate);
}

TEST(ScreenMovesOutput, NoTakeWhileTheLibraryHoldsTheOutput) {
    Rig rig("holds_output");
    rig.started();
    // Taking the output records its own engine call, so the timeline is cleared right after to
    // keep only what the move does.
    rig.state.link.takeOutput();
    rig.timeline.clear();
    rig.windows.onScreen({W::kDrumsGrid});

    rig.shell.MoveGridToCombo();

    // kToCombo written out without its leading "Params 248": while the library holds the output,
    // the move sends no take.
    EXPECT_EQ(rig.timeline.entries(), Join({{"closeSetup", "closeSetup"},
                                            {"CloseInput", "OpenInput", "show OrchestraForm",
                                             "hide TuneMateForm", "hide MidiForm"}}));
}

// ---------------------------------------------------------------------------------------
// Panic and the set-up OK buttons.

struct PanicCase {
    const char* name;
    // Whether TuneMateForm is on screen; it decides whether MidiForm is shown again after each
    // step.
    bool mainVisible;
    // Exiting set beforehand; the WhileExiting row shows it suppresses the re-shows even with the
    // main window up.
    bool exiting;
    Lines expected;
};
void PrintTo(const PanicCase& c, std::ostream* os) {
    *os << c.name;
}

class Panic : public ::testing::TestWithParam<PanicCase> {};

TEST_P(Panic, ClosesTheSetUpsPanicsAndBringsUpThePlayer) {
    const PanicCase& c = GetParam();
    Rig rig(c.name);
    rig.started();
    if (c.mainVisible) rig.windows.onScreen({W::kTuneMateForm});
    rig.state.shell.Exiting = c.exiting;
    rig.state.input.ChordInputSuspended = true;
    // An out device of -1 is saved as the unsigned byte 255, which the expected configuration
    // {255, 2, 5} checks along with in device 2 and channel 5.
    rig.state.link.params().MidiOutDevice = -1;
    rig.state.link.params().MidiInDevice = 2;
    rig.state.input.ThroughChannel = 5;

    rig.shell.PanicBtnClick();

    EXPECT_EQ(rig.timeline.entries(), c.expected);
    EXPECT_FALSE(rig.state.input.ChordInputSuspended);
    // The panic writes the configuration file in every row, whatever the windows or the exit flag.
    EXPECT_EQ(rig.configBytes(), (std::vector<uint8_t>{255, 2, 5}));
}

// Only OnMainScreen, with main visible and not exiting, gets "show MidiForm" after each set-up
// close and after the panic. Both other rows get the bare three calls.
INSTANTIATE_TEST_SUITE_P(
    Table, Panic,
    ::testing::Values(PanicCase{"OnMainScreen",
                                true,
                                false,
                                {"closeSetup", "show MidiForm", "closeSetup", "show MidiForm",
                                 "Panic", "show MidiForm"}},
                      PanicCase{
                          "MainScreenHidden", false, false, {"closeSetup", "closeSetup", "Panic"}},
                      PanicCase{"WhileExiting", true, true, {"closeSetup", "closeSetup", "Panic"}}),
    [](const ::testing::TestParamInfo<PanicCase>& info) { return std::string(info.param.name); });

TEST(SetUpOkButtons, OnlyTheInputOkEndsTheSuspendedChordInput) {
    struct Case {
        void (Shell::*click)();
        bool suspendedAfter;
    };
    // The two OK buttons produce the same timeline and configuration; the only difference is the
    // suspension flag, which the input OK clears and the output OK leaves set.
    for (const Case& c : {Case{&Shell::OKInBtnClick, false}, Case{&Shell::OKOutBtnClick, true}}) {
        Rig rig("ok_buttons");
        rig.started();
        rig.windows.onScreen({W::kTuneMateForm});
        rig.state.input.ChordInputSuspended = true;

        (rig.shell.*c.click)();

        EXPECT_EQ(rig.timeline.entries(), (Lines{"closeSetup", "show MidiForm"}));
        EXPECT_EQ(rig.state.input.ChordInputSuspended, c.suspendedAfter);
        // 255, 0, 0 are the out device, in device and channel as the rig leaves them after
        // start-up, with the out device of -1 stored as 255.
        EXPECT_EQ(rig.configBytes(), (std::vector<uint8_t>{255, 0, 0}));
    }
}

// ---------------------------------------------------------------------------------------
// Start-up.

const Lines kStartUpWindows{"create TuneMateForm",
                            "create AboutBox",
                            "create DrumsGrid",
                            "create DrumTab",
                            "light BeatOne green",
                            "light BeatTwo green",
                            "light BeatThree green",
                            "light BeatFour green",
                            "create MidiForm",
                            "show TuneMateForm",
                            "show MidiForm",
                            "hide MidiSplash",
                            "release MidiSplash",
                            "create MidCheckForm",
                            "create OrchestraForm",
                            "OpenInput",
                            "StartInput",
                            "ResetInput",
                            "Params 248",
                            "StartInput",
                            // The combo pattern's reset: program 0, then the refresh's through
                            // program and the pans of the through channel and the four parts.
                            "Short 64 0 0",
                            "Short 64 0 0",
                            "Params 245",
                            "Params 245",
                            "Params 245",
                            "Params 245",
                            "Params 245",
                            "create ChangeDrum",
                            "create EndSplash",
                            "create AccompanyForm",
                            "create WaitingForm",
                            "events"};

struct ScreenCase {
    int width, height;
    // Whether the size-warning box is expected between the splash and the title.
    bool warns;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class StartUpScreenSize : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(StartUpScreenSize, WarnsOnceBeforeTheScreensWhenNot800By600) {
    const ScreenCase& c = GetParam();
    Rig rig("screen_size");
    // The fake window system reports this screen size to start-up.
    rig.windows.screen = {c.width, c.height};

    rig.shell.StartUp();

    Lines box;
    if (c.warns) {
        box.push_back(
            "box [      FOR BEST APPEARANCE\nPLEASE RESET YOUR SCREEN\n       TO 800 BY "
            "600 PIXELS] [TUNEMATE]");
    }
    // Start-up order: a parameter call, the splash created and centred, the optional warning box,
    // the title, an event pump, then the full window and engine build-up of kStartUpWindows.
    EXPECT_EQ(rig.timeline.entries(),
              Join({{"Params 252", "create MidiSplash", "showCentred MidiSplash"},
                    box,
                    {"title TUNEMATE", "events"},
                    kStartUpWindows}));
}

// Only exactly 800 by 600 passes; 800 by 480 shows that a wrong height alone is enough to warn.
INSTANTIATE_TEST_SUITE_P(Table, StartUpScreenSize,
                         ::testing::Values(ScreenCase{800, 600, false}, ScreenCase{1024, 768, true},
                                           ScreenCase{800, 480, true}));

TEST(StartUpFiles, RemovesFormUndoAndNotesTheConfiguration) {
    struct Case {
        bool formUndo, config;
    };
    // All four combinations of FormUndo.txt and configuration present or absent, each on a fresh
    // rig.
    for (const Case& c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        Rig rig("startup_files");
        if (c.formUndo) WriteFile(rig.folder.path() / "FormUndo.txt", {'x'});
        if (c.config) WriteFile(rig.folder.path() / kConfigFileName, {255, 0, 0});

        rig.shell.StartUp();

        // FormUndo.txt must be gone whether or not it existed, so start-up must cope with it
        // missing.
        EXPECT_FALSE(fs::exists(rig.folder.path() / "FormUndo.txt"));
        // ConfigFound follows only whether the file exists; here the file holds the default bytes
        // 255, 0, 0.
        EXPECT_EQ(rig.state.shell.ConfigFound, c.config);
        EXPECT_EQ(rig.state.shell.HomeFolder, rig.folder.path());
    }
}

// A first start opens the introduction while the splash is up, before any screen is built;
// a start that finds the configuration opens no help.
TEST(StartUpHelp, TheIntroductionOnlyWithoutAConfiguration) {
    for (const bool config : {false, true}) {
        Rig rig("startup_help");
        if (config) WriteFile(rig.folder.path() / kConfigFileName, {255, 0, 0});
        bool splashUp = false, screensBuilt = true;
        // The callback runs at the moment help is requested and records what was on screen then.
        // screensBuilt starts true so that a request that never happens also fails the check on
        // it.
        rig.help.onRequest = [&] {
            splashUp = rig.windows.isVisible(W::kMidiSplash);
            screensBuilt = rig.windows.created[static_cast<size_t>(W::kTuneMateForm)];
        };

        rig.shell.StartUp();

        if (config) {
            EXPECT_TRUE(rig.help.requests.empty());
        } else {
            // Exactly one request, naming the introduction topic.
            EXPECT_EQ(rig.help.requests, Lines{"lookUp INTRODUCTION"});
            EXPECT_TRUE(splashUp);
            EXPECT_FALSE(screensBuilt);
        }
    }
}

// The "WAITING!" window goes when the song starts, by a chord or by any start button.
TEST(WaitingWindow, EveryStartTakesItDown) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> start;
    };
    const Case cases[] = {
        {"drum start button", [](Rig& r) { r.program.sequence().StartSequence(); }},
        {"combo start button", [](Rig& r) { r.program.comboComposer().DrumStart(); }},
        {"combo test", [](Rig& r) { r.program.comboComposer().StartTest(); }},
        {"chord",
         [](Rig& r) {
             // Three MIDI note-ons on channel 0: status 0x90 in the low byte, the key shifted into
             // the second byte and velocity 0x64 (100) in the third, for keys 36, 40 and 43.
             for (uint32_t key : {36u, 40u, 43u}) r.program.OnMidiInput(0x640090u | key << 8);
         }},
    };
    for (const Case& c : cases) {
        Rig rig("waiting");
        rig.started();
        rig.windows.onScreen({W::kTuneMateForm, W::kWaitingForm});
        c.start(rig);
        // Each lambda must really start the song; otherwise the hidden window would prove nothing.
        EXPECT_TRUE(rig.state.sequence.SequenceRunning) << c.name;
        EXPECT_FALSE(rig.windows.isVisible(W::kWaitingForm)) << c.name;
        // Only the waiting window goes; the main window stays up.
        EXPECT_TRUE(rig.windows.isVisible(W::kTuneMateForm)) << c.name;
    }
}

TEST(StartUpState, ScreensAndSharedStateAsTheProgramBegins) {
    Rig rig("startup_state");
    fs::create_directories(rig.folder.path() / "MidiFile");
    // Leftovers that start-up must clear.
    rig.state.drums.DrumGrid[17][9] = 100;
    // Index 299 shows the grid reset covers at least 300 steps and 300 drums, well past the 61
    // drums the beatlink tests use.
    rig.state.drums.DrumGrid[299][299] = 1;
    rig.state.drums.DrumPan[99] = 3;
    rig.state.input.ChordInputSuspended = true;
    rig.state.live.ThroughTranspose = 24;
    rig.state.combo.OctaveBase = {48, 72, 60, 36, 84};

    rig.shell.StartUp();

    EXPECT_EQ(rig.state.drums.DrumGrid[17][9], 0);
    EXPECT_EQ(rig.state.drums.DrumGrid[299][299], 0);
    // Start-up sets each drum's pan to 64 and each octave base to 60, so leftover values must be
    // replaced, not merely zeroed.
    EXPECT_EQ(rig.state.drums.DrumPan[99], 64);
    EXPECT_EQ(rig.state.shell.CurrentScreen, kMainScreen);
    EXPECT_FALSE(rig.state.input.ChordInputSuspended);
    EXPECT_EQ(rig.state.combo.ComboChannels[0], 1);
    EXPECT_EQ(rig.state.live.ThroughTranspose, 0);
    EXPECT_EQ(rig.state.combo.OctaveBase, (std::array<int32_t, 5>{60, 60, 60, 60, 60}));
    // Start-up leaves the link holding the output, so the first move off the main screen after
    // start-up skips the take.
    EXPECT_TRUE(rig.state.link.holdsOutput());
    // The player window left the "MidiFile" folder current; reading the configuration for the
    // combo screen went back home.
    EXPECT_EQ(fs::current_path(), rig.folder.path());
    EXPECT_TRUE(rig.windows.visible[static_cast<size_t>(W::kTuneMateForm)]);
    // The splash is released by the end of start-up, not just hidden.
    EXPECT_FALSE(rig.windows.created[static_cast<size_t>(W::kMidiSplash)]);

    // The steps go to the drum tabs window.
    rig.engine.clear();
    rig.shell.sequence().StartSequence();
    auto post =
        std::find_if(rig.engine.calls.begin(), rig.engine.calls.end(),
                     [](const EngineCall& c) { return c.kind == EngineCall::kMessagePost; });
    ASSERT_NE(post, rig.engine.calls.end());
    // The step messages must be posted to the drum tab window object that the fake windows own.
    EXPECT_EQ(post->window, &rig.windows.drumTab);
}

// ---------------------------------------------------------------------------------------
// Exit.

const Lines kExitAfterQuestion{"showCentred EndSplash",
                               "events",
                               "Params 246",
                               "ResetInput",
                               "StopInput",
                               "CloseInput",
                               "release MidCheckForm",
                               "hide WaitingForm",
                               "release WaitingForm",
                               "hide AccompanyForm",
                               "release AccompanyForm",
                               "hide ChangeDrum",
                               "release ChangeDrum",
                               "hide MidiForm",
                               "release MidiForm",
                               "hide TuneMateForm",
                               "release TuneMateForm",
                               "hide OrchestraForm",
                               "release OrchestraForm",
                               "hide DrumTab",
                               "release DrumTab",
                               "hide DrumsGrid",
                               "release DrumsGrid",
                               "sleep 3000",
                               "hide EndSplash",
                               "release EndSplash",
                               "quit"};

struct ExitCase {
    const char* name;
    bool modified;
    // The reply the fake dialogs give to the save question; it is only consulted when the song is
    // modified.
    Answer answer;
};
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class Exit : public ::testing::TestWithParam<ExitCase> {};

// The title claims every row exits: even Cancel runs the whole closing sequence.
TEST_P(Exit, AlwaysEndsAfterTheClosingScreenAndThePause) {
    const ExitCase& c = GetParam();
    Rig rig(c.name);
    rig.started();
    rig.windows.onScreen({W::kTuneMateForm, W::kMidiForm});
    rig.state.shell.Modified = c.modified;
    rig.dialogs.answer = c.answer;
    rig.state.link.params().MidiInDevice = 1;
    // In device 1 and channel 4 must reach the configuration saved at exit as {255, 1, 4}.
    rig.state.input.ThroughChannel = 4;
    fs::create_directories(rig.folder.path() / "MidiFile");
    // The current folder is moved into MidiFile first, so the last check proves exit returns to
    // the home folder.
    fs::current_path(rig.folder.path() / "MidiFile");

    rig.shell.ExitItemClick();

    // The question is asked only for a modified song, and always ahead of the closing screen.
    const Lines question = c.modified ? Lines{"ask [Save Changes?] [Confimation]"} : Lines{};
    EXPECT_EQ(rig.timeline.entries(), Join({question, kExitAfterQuestion}));
    EXPECT_TRUE(rig.state.shell.Exiting);
    // The fake clock adds up requested sleep; exactly 3000 ms here, matching the single "sleep
    // 3000" entry.
    EXPECT_EQ(rig.clock.slept, 3000u);
    EXPECT_FALSE(rig.clock.closingScreenGone);
    EXPECT_EQ(rig.configBytes(), (std::vector<uint8_t>{255, 1, 4}));
    EXPECT_EQ(fs::current_path(), rig.folder.path());
}

// Unmodified never asks, so its kYes is never read. ModifiedNo and ModifiedCancel must give the
// same timeline after the question.
INSTANTIATE_TEST_SUITE_P(Table, Exit,
                         ::testing::Values(ExitCase{"Unmodified", false, Answer::kYes},
                                           ExitCase{"ModifiedNo", true, Answer::kNo},
                                           ExitCase{"ModifiedCancel", true, Answer::kCancel}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ExitPause, EndsOnTheTickCountHoweverLongEachSleepIs) {
    // Each pace changes how far the fake clock moves per sleep, so PauseMs must rely on the
    // clock's count, not on how many sleeps it makes.
    for (double pace : {1.0, 0.5, 0.1, 3.0}) {
        RecordingEngine engine;
        // A bare chain of fakes with no rig: the timeline records the engine, and the windows and
        // clock record into the timeline.
        Timeline timeline(engine);
        RecordingWindows windows(timeline);
        FakeClock clock(timeline, windows);
        clock.pace = pace;

        PauseMs(clock, 3000);

        EXPECT_GE(clock.slept, 3000u) << pace;
        // The pause may run past 3000 ms, but by less than 150 ms at any pace.
        EXPECT_LT(clock.slept, 3000u + 3 * 50) << pace;
    }
}

}  // namespace
}  // namespace tunemate::testing
