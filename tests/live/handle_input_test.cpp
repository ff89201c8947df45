/*
 * Tests for InputHandler::HandleInput, which takes one packed MIDI message and decides whether it
 * goes to the engine, to the chord input, to the keyboard display, or nowhere. The fixture plugs
 * recording fakes into a shared handler, and each test compares what those fakes recorded with the
 * expected lines. The table-driven tests build a new engine, state and handler for each case, so
 * no case sees what an earlier one left behind. The cases cover the split point, the drum channel,
 * transposition limits, received programs that go out before a through key, the stopped sequence,
 * releases that follow their press, auto notes and unplugging.
 */
#include "live/handle_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "live_fakes.h"
#include "support/recording_engine.h"

namespace tunemate {
namespace {

using testing::RecordingChordInput;
using testing::RecordingEngine;
using testing::RecordingInstrument;
using testing::RecordingKeyboard;
using Lines = std::vector<std::string>;

// Packs a short message the way the tests feed it to HandleInput: status in the low byte, then
// data1, then data2. For example, Pack(0x90, 60, 100) gives 0x643C90.
uint32_t Pack(int status, int data1, int data2 = 0) {
    return static_cast<uint32_t>(status) | static_cast<uint32_t>(data1) << 8 |
           static_cast<uint32_t>(data2) << 16;
}

// Records the melody state the auto notes see when they run.
class RecordingAutoNotes final : public AutoNotesPlug {
  public:
    // Keeps a reference to the state's input section, so that state must outlive this object. The
    // fixture's member order makes sure it does.
    explicit RecordingAutoNotes(const LiveInputState& input) : input_(input) {}
    // Records the melody fields as they are during the call, not after it, so a test can tell what
    // the handler had set by the time auto notes ran.
    void AutoNotes() override {
        calls.push_back("auto " + std::to_string(input_.MelodyNote) + " " +
                        std::to_string(input_.MelodyVelocity) +
                        (input_.MelodyPending ? " pending" : " clear"));
    }
    std::vector<std::string> calls;

  private:
    const LiveInputState& input_;
};

class HandleInputTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so state.input already exists when autoNotes binds
    // to it. The plugs are handed over in the body, after every member is built, so the handler
    // only ever gets pointers to finished objects.
    HandleInputTest() : autoNotes(state.input) {
        handler.setChordInput(&chord);
        handler.setKeyboardView(&keyboard);
        handler.setInstrumentView(&instrument);
        handler.setAutoNotes(&autoNotes);
    }

    RecordingEngine engine;
    // The engine is declared first because the state takes it at construction.
    ProgramState state{engine};
    InputHandler handler{state};
    RecordingChordInput chord;
    RecordingKeyboard keyboard;
    RecordingInstrument instrument;
    RecordingAutoNotes autoNotes;
};

// One row of the routing table: a setup step applied to a new state, one message, and the calls
// each recorder must hold afterwards. In the expected engine lines, a note on channel 0 shows as
// 16 and on channel 2 as 18. Chord lines give the key's pitch class and velocity, for example key
// 53 gives 53 % 12 = 5. Keyboard lines add the input channel.
struct RoutingCase {
    const char* name;
    std::function<void(ProgramState&)> setup;
    uint32_t message;
    Lines sent;      // engine calls
    Lines chord;     // chord input calls
    Lines keyboard;  // keyboard display calls
};

TEST_F(HandleInputTest, RoutesEachMessageAsTheMusicianExpects) {
    auto none = [](ProgramState&) {};
    auto through2 = [](ProgramState& s) { s.input.ThroughChannel = 2; };
    // Returns a setup step that sets the through transposition to t. The inner lambda captures t
    // by value because it outlives the call that made it.
    auto transpose = [](int t) { return [t](ProgramState& s) { s.live.ThroughTranspose = t; }; };
    const std::vector<RoutingCase> cases = {
        {"key 53 below the split is chord input, not played",
         none,
         Pack(0x90, 53, 100),
         {},
         {"chord 5 100"},
         {"note 53", "key 5 100 0"}},
        {"key 54 at the split goes through",
         none,
         Pack(0x90, 54, 100),
         {"Short 16 54 100"},
         {},
         {"note 54", "key 6 100 0"}},
        {"through channel 2",
         through2,
         Pack(0x90, 72, 90),
         {"Short 18 72 90"},
         {},
         {"note 72", "key 0 90 0"}},
        {"split moved to 60: key 59 is chord",
         [](ProgramState& s) { s.live.SplitPoint = 60; },
         Pack(0x93, 59, 80),
         {},
         {"chord 11 80"},
         {"note 59", "key 11 80 3"}},
        {"drum channel 10: low key goes through, no display",
         none,
         Pack(0x99, 36, 110),
         {"Short 16 36 110"},
         {},
         {}},
        {"drum channel 16: low key goes through",
         [](ProgramState& s) { s.link.params().DrumChannel = 15; },
         Pack(0x9F, 30, 70),
         {"Short 16 30 70"},
         {},
         {}},
        {"drum channel 16: channel 10 is an ordinary channel",
         [](ProgramState& s) { s.link.params().DrumChannel = 15; },
         Pack(0x99, 30, 70),
         {},
         {"chord 6 70"},
         {"note 30", "key 6 70 9"}},
        {"chord input suspended: low key goes through",
         [](ProgramState& s) { s.input.ChordInputSuspended = true; },
         Pack(0x90, 40, 64),
         {"Short 16 40 64"},
         {},
         {"note 40", "key 4 64 0"}},
        {"release by velocity 0 goes out as velocity 0",
         none,
         Pack(0x90, 60, 0),
         {"Short 16 60 0"},
         {},
         {"note 60", "key 0 0 0"}},
        {"note-off with velocity 64 is a release",
         none,
         Pack(0x80, 60, 64),
         {"Short 16 60 0"},
         {},
         {"note 60", "key 0 0 0"}},
        {"note-off with velocity 64 below the split releases the chord key",
         none,
         Pack(0x81, 48, 64),
         {},
         {"chord 0 0"},
         {"note 48", "key 0 0 1"}},
        {"transposed up two octaves",
         transpose(24),
         Pack(0x90, 60, 100),
         {"Short 16 84 100"},
         {},
         {"note 60", "key 0 100 0"}},
        {"transposed down two octaves",
         transpose(-24),
         Pack(0x90, 60, 100),
         {"Short 16 36 100"},
         {},
         {"note 60", "key 0 100 0"}},
        {"transposed above 127 is not sent",
         transpose(24),
         Pack(0x90, 110, 100),
         {},
         {},
         {"note 110", "key 2 100 0"}},
        {"transposed below 0 is not sent, nor its program change",
         [](ProgramState& s) {
             // Suspending chord input makes key 20 a through key even though it is below split 48.
             // Transposing it by -24 gives -4, so it cannot sound. The pending program 40 must not
             // go out either, which shows the program is only sent together with a note that is
             // sent.
             s.live.ThroughTranspose = -24;
             s.live.SplitPoint = 48;
             s.input.ChordInputSuspended = true;
             // A stored combo program is held as the program plus one: 41 means program 40, and 0
             // means none pending.
             s.combo.ComboPrograms[5] = 41;
         },
         Pack(0x90, 20, 100),
         {},
         {},
         {"note 20", "key 8 100 0"}},
        {"highest key that fits",
         transpose(24),
         Pack(0x90, 103, 1),
         {"Short 16 127 1"},
         {},
         {"note 103", "key 7 1 0"}},
        {"a received program precedes each through key",
         [](ProgramState& s) {
             // Program 40 goes out on through channel 3, expected as 67, before the note itself,
             // expected as 19.
             s.combo.ComboPrograms[5] = 41;
             s.input.ThroughChannel = 3;
         },
         Pack(0x90, 70, 100),
         {"Short 67 40 0", "Short 19 70 100"},
         {},
         {"note 70", "key 10 100 0"}},
        {"program 0 received precedes as program 0",
         [](ProgramState& s) { s.combo.ComboPrograms[5] = 1; },
         Pack(0x90, 70, 100),
         {"Short 64 0 0", "Short 16 70 100"},
         {},
         {"note 70", "key 10 100 0"}},
        {"sustain pedal: control change on the through channel",
         through2,
         Pack(0xB0, 64, 127),
         {"Short 50 64 127"},
         {},
         {}},
        {"a low controller number is not a chord key",
         through2,
         Pack(0xB5, 1, 30),
         {"Short 50 1 30"},
         {},
         {}},
        {"pitch bend on the through channel",
         through2,
         Pack(0xE4, 0, 80),
         {"Short 98 0 80"},
         {},
         {}},
        {"channel pressure on the through channel",
         through2,
         Pack(0xD7, 70),
         {"Short 82 70 0"},
         {},
         {}},
        {"key pressure on a melody key follows its transposed note",
         [](ProgramState& s) {
             // Key pressure follows the note that actually sounded: key 60 transposed by 12 is 72,
             // on channel 2 (expected as 34).
             s.input.ThroughChannel = 2;
             s.live.ThroughTranspose = 12;
         },
         Pack(0xA0, 60, 50),
         {"Short 34 72 50"},
         {},
         {}},
        {"key pressure on a chord key is dropped", none, Pack(0xA0, 40, 50), {}, {}, {}},
        {"key pressure on a drum-channel key follows it",
         none,
         Pack(0xA9, 40, 50),
         {"Short 32 40 50"},
         {},
         {}},
        {"key pressure off the keyboard is dropped",
         transpose(24),
         Pack(0xA0, 120, 50),
         {},
         {},
         {}},
        {"timing clock dropped", none, 0xF8, {}, {}, {}},
        {"active sensing dropped", none, 0xFE, {}, {}, {}},
        {"start dropped", none, 0xFA, {}, {}, {}},
        {"sysex start dropped", none, Pack(0xF0, 0x7E, 0x7F), {}, {}, {}},
        {"song position dropped", none, Pack(0xF2, 60, 100), {}, {}, {}},
        {"a data byte without status dropped", none, Pack(0x3C, 100), {}, {}, {}},
        {"a data byte above 127 dropped", none, Pack(0x90, 0xBC, 100), {}, {}, {}},
    };
    // Each case gets its own engine, state, handler and recorders. No instrument view or auto
    // notes are plugged here, so the handler uses its defaults for those.
    for (const RoutingCase& c : cases) {
        // Labels any failure with the case's name, since every case runs inside this one test.
        SCOPED_TRACE(c.name);
        RecordingEngine caseEngine;
        ProgramState s(caseEngine);
        InputHandler h(s);
        RecordingChordInput chordPlug;
        RecordingKeyboard keys;
        h.setChordInput(&chordPlug);
        h.setKeyboardView(&keys);
        // Setup runs after the plugs are attached and before the single message, so it changes
        // only routing, not what gets recorded.
        c.setup(s);
        h.HandleInput(c.message);
        EXPECT_EQ(caseEngine.summary(), c.sent);
        EXPECT_EQ(chordPlug.calls, c.chord);
        EXPECT_EQ(keys.calls, c.keyboard);
    }
}

// A program change is shown by name, stored as ThroughProgram, and kept as program plus one in
// ComboPrograms[5]. It sounds nothing until the next through key.
TEST_F(HandleInputTest, ProgramChangesAreShownAndPrecedeTheNextThroughKey) {
    state.input.ThroughChannel = 2;
    handler.HandleInput(Pack(0xC0, 5));
    EXPECT_EQ(instrument.names, Lines{"ElPiano2"});
    EXPECT_EQ(state.input.ThroughProgram, 5);
    EXPECT_EQ(state.combo.ComboPrograms[5], 6);
    // Status 0xC4 arrives on input channel 4, yet it replaces the through program just as one on
    // channel 0 does.
    handler.HandleInput(Pack(0xC4, 10));  // any input channel
    EXPECT_EQ(instrument.names, (Lines{"ElPiano2", "MusicBox"}));
    EXPECT_EQ(state.input.ThroughProgram, 10);
    EXPECT_EQ(state.combo.ComboPrograms[5], 11);
    EXPECT_TRUE(engine.calls.empty()) << "a program change sounds nothing by itself";

    // Both the press and the release of key 60 are each preceded by program 10 on through channel
    // 2 (expected as 66). So the stored program is resent before every through key message, not
    // only once.
    handler.HandleInput(Pack(0x90, 60, 100));
    handler.HandleInput(Pack(0x90, 60, 0));
    EXPECT_EQ(engine.summary(),
              (Lines{"Short 66 10 0", "Short 18 60 100", "Short 66 10 0", "Short 18 60 0"}));

    // 127 is the highest program number, and it still maps to a name.
    handler.HandleInput(Pack(0xC0, 127));
    EXPECT_EQ(instrument.names.back(), "Gunshot");
    EXPECT_EQ(state.input.ThroughProgram, 127);
}

// While SequenceStopped is set, every kind of message is dropped with no side effects. Nothing
// sounds or is displayed, no program is stored, the params Value stays at 33, and MelodyPending
// stays false.
TEST_F(HandleInputTest, NothingAfterTheDrumStopUntilTheNextStart) {
    state.sequence.SequenceStopped = true;
    state.link.params().Value = 33;
    for (uint32_t m : {Pack(0x90, 60, 100), Pack(0x90, 40, 100), Pack(0x99, 36, 100),
                       Pack(0xC0, 10), Pack(0xB0, 64, 127), Pack(0xE0, 0, 90), Pack(0xD0, 50),
                       Pack(0xA0, 60, 40), Pack(0x80, 60, 0)}) {
        handler.HandleInput(m);
    }
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_TRUE(chord.calls.empty());
    EXPECT_TRUE(keyboard.calls.empty());
    EXPECT_TRUE(instrument.names.empty());
    EXPECT_EQ(state.input.ThroughProgram, 0);
    EXPECT_EQ(state.combo.ComboPrograms[5], 0);
    EXPECT_EQ(state.link.params().Value, 33);
    EXPECT_FALSE(state.input.MelodyPending);

    // Clearing the flag stands in for the drum start. The next key goes through normally.
    state.sequence.SequenceStopped = false;  // the drum start
    handler.HandleInput(Pack(0x90, 60, 100));
    EXPECT_EQ(engine.summary(), Lines{"Short 16 60 100"});
}

// Each case sends a press, changes a setting while the key is down, then sends the release. The
// release must be routed the way its press was, not by the settings in force at release time.
TEST_F(HandleInputTest, AReleaseEndsWhatItsPressStarted) {
    // A key pressed, something changed while it is down, the key let go.
    using Change = std::function<void(ProgramState&)>;
    const Change nothing = [](ProgramState&) {};
    const Change suspend = [](ProgramState& s) { s.input.ChordInputSuspended = true; };
    struct ReleaseCase {
        const char* name;
        Change before;   // before the press
        // A zero here means no press is sent, which the loop below checks for.
        uint32_t press;  // 0: none
        Change meanwhile;
        uint32_t release;
        Lines sent;   // engine calls for the release
        Lines chord;  // chord input calls for the release
    };
    // Case by case, a changed transposition still releases the original note 60. A raised split
    // still treats 58 as a melody key. A lowered split still hands 52 back to the chord input. A
    // change to suspension does not reclassify key 43 either way. With no press recorded, key 70
    // at a -12 transposition is released as 58.
    const std::vector<ReleaseCase> cases = {
        {"transposed an octave up: the note sounded goes off",
         nothing,
         Pack(0x90, 60, 100),
         [](ProgramState& s) { s.live.ThroughTranspose = 12; },
         Pack(0x80, 60, 64),
         {"Short 16 60 0"},
         {}},
        {"split moved above a melody key: it is not taken for a chord key",
         nothing,
         Pack(0x90, 58, 100),
         [](ProgramState& s) { s.live.SplitPoint = 64; },
         Pack(0x90, 58, 0),
         {"Short 16 58 0"},
         {}},
        {"split moved below a chord key: the chord lets go of it, nothing sounds",
         nothing,
         Pack(0x90, 52, 100),
         [](ProgramState& s) { s.live.SplitPoint = 48; },
         Pack(0x80, 52, 0),
         {},
         {"chord 4 0"}},
        {"chord input suspended meanwhile: the chord still lets go",
         nothing,
         Pack(0x90, 43, 100),
         suspend,
         Pack(0x80, 43, 0),
         {},
         {"chord 7 0"}},
        {"chord input suspended at the press: the key went through and goes off",
         suspend,
         Pack(0x90, 43, 100),
         [](ProgramState& s) { s.input.ChordInputSuspended = false; },
         Pack(0x80, 43, 0),
         {"Short 16 43 0"},
         {}},
        {"a release without its press goes by the rules of now",
         nothing,
         0,
         [](ProgramState& s) { s.live.ThroughTranspose = -12; },
         Pack(0x80, 70, 0),
         {"Short 16 58 0"},
         {}},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingEngine caseEngine;
        ProgramState s(caseEngine);
        InputHandler h(s);
        RecordingChordInput chordPlug;
        h.setChordInput(&chordPlug);
        c.before(s);
        if (c.press != 0) h.HandleInput(c.press);
        // Clears what the press recorded, so only the release's calls are compared.
        caseEngine.clear();
        chordPlug.calls.clear();
        c.meanwhile(s);
        h.HandleInput(c.release);
        EXPECT_EQ(caseEngine.summary(), c.sent);
        EXPECT_EQ(chordPlug.calls, c.chord);
    }
}

// After the stop, releases of keys that were down make no sound, no display and no auto notes.
// Chord keys are still let go, so the chord input does not keep a held key.
TEST_F(HandleInputTest, KeysLetGoAfterTheStopAreForgottenWithoutASound) {
    state.input.AutoNotesOn = true;
    handler.HandleInput(Pack(0x90, 48, 100));  // a chord key
    handler.HandleInput(Pack(0x90, 72, 100));  // a melody key
    state.sequence.SequenceStopped = true;
    engine.clear();
    chord.calls.clear();
    keyboard.calls.clear();
    autoNotes.calls.clear();

    handler.HandleInput(Pack(0x80, 48, 0));
    handler.HandleInput(Pack(0x90, 72, 0));
    // Key 40 was never pressed while the handler was listening, yet its release still reaches the
    // chord input as pitch class 4.
    handler.HandleInput(Pack(0x90, 40, 0));  // a chord key pressed before the program listened
    EXPECT_TRUE(engine.calls.empty()) << "nothing sounds after the stop";
    EXPECT_TRUE(keyboard.calls.empty());
    EXPECT_TRUE(autoNotes.calls.empty());
    EXPECT_EQ(chord.calls, (Lines{"chord 0 0", "chord 4 0"}));
}

// Each key that is displayed stores its velocity in params().Value, and a release stores 0. A
// drum-channel key shows nothing, so it leaves the value alone.
TEST_F(HandleInputTest, EveryDisplayedKeyLeavesItsVelocityForTheNextParams) {
    handler.HandleInput(Pack(0x90, 40, 77));  // chord key
    EXPECT_EQ(state.link.params().Value, 77);
    handler.HandleInput(Pack(0x90, 70, 101));  // melody key
    EXPECT_EQ(state.link.params().Value, 101);
    handler.HandleInput(Pack(0x80, 70, 64));
    EXPECT_EQ(state.link.params().Value, 0);
    handler.HandleInput(Pack(0x99, 36, 120));  // the drum channel shows nothing
    EXPECT_EQ(state.link.params().Value, 0);
    // The velocity is only stored in the params. No params call is sent to the engine for it.
    for (const auto& call : engine.calls) EXPECT_NE(call.kind, testing::EngineCall::kParams);
}

// With auto notes off, a through key still sets MelodyPending. With auto notes on, every through
// press and release calls them. Key 64 plus 12 gives note 76, and a release is recorded with
// velocity 0 whatever velocity the note-off carried.
TEST_F(HandleInputTest, AutoNotesFollowEachThroughKeyWhileOn) {
    state.live.ThroughTranspose = 12;
    handler.HandleInput(Pack(0x90, 60, 100));
    EXPECT_TRUE(autoNotes.calls.empty()) << "auto notes are off by default";
    EXPECT_TRUE(state.input.MelodyPending);

    state.input.AutoNotesOn = true;
    handler.HandleInput(Pack(0x90, 64, 90));
    handler.HandleInput(Pack(0x80, 64, 40));
    EXPECT_EQ(autoNotes.calls, (Lines{"auto 76 90 clear", "auto 76 0 clear"}));
    EXPECT_TRUE(state.input.MelodyPending);
    EXPECT_EQ(state.input.MelodyNote, 76);
    EXPECT_EQ(state.input.MelodyVelocity, 0);

    // A chord key, a control change or a key that cannot sound brings no harmony.
    state.input.MelodyPending = false;
    handler.HandleInput(Pack(0x90, 40, 90));
    handler.HandleInput(Pack(0xB0, 64, 127));
    state.live.ThroughTranspose = 24;
    // 120 plus 24 is 144, above 127, so this key cannot sound and does not call auto notes.
    handler.HandleInput(Pack(0x90, 120, 90));
    EXPECT_EQ(autoNotes.calls.size(), 2u);
    EXPECT_FALSE(state.input.MelodyPending);
}

// Passing nullptr drops each plug without calling it again. Routing still works: chord key 40
// sends nothing to the engine, and program 3 still goes out before the next through key.
TEST_F(HandleInputTest, UnpluggingPutsBackTheDefaults) {
    handler.setChordInput(nullptr);
    handler.setKeyboardView(nullptr);
    handler.setInstrumentView(nullptr);
    handler.setAutoNotes(nullptr);
    state.input.AutoNotesOn = true;
    handler.HandleInput(Pack(0x90, 40, 90));
    handler.HandleInput(Pack(0xC0, 3));
    handler.HandleInput(Pack(0x90, 70, 90));
    EXPECT_TRUE(chord.calls.empty());
    EXPECT_TRUE(keyboard.calls.empty());
    EXPECT_TRUE(instrument.names.empty());
    EXPECT_TRUE(autoNotes.calls.empty());
    EXPECT_EQ(engine.summary(), (Lines{"Short 64 3 0", "Short 16 70 90"}));
}

}  // namespace
}  // namespace tunemate
