// Chord recognition and auto notes, played through the input handler as a keyboard plays them.
#include "live/chord_input.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/band_rig.h"

namespace tunemate {
namespace {

using testing::Band;
using Lines = std::vector<std::string>;

// The split point stays at 54: keys below it are the chord.
constexpr int kC = 48, kCSharp = 49, kD = 50, kE = 52, kF = 41, kG = 55 - 12, kA = 45, kBFlat = 46,
              kB = 47;
// With channel 3, a recorded note-on reads "Short 19" (0x10 | 3) and a note-off reads "Short 3";
// Replay below decodes the kind the same way.
constexpr int kThroughChannel = 3;  // clear of the parts' channels 0, 2, 1 and 4

// chordNotes are the pitch classes latched at the first step, padded with 0; chordSize counts the
// distinct pitch classes held and can exceed four, as in the five-class case.
struct LatchCase {
    const char* name;
    std::vector<int> keys;  // pressed in this order, all held
    int startsOnKey;        // 1-based: the key on which the sequence starts
    std::array<int32_t, 4> chordNotes;
    int32_t chordSize;
};

// Whatever key completes the chord starts the band once: Panic, Post and Params 253 are sent on
// that key only, and no chord is latched before a step.
TEST(ChordInputTest, AFullChordStartsTheBandAndIsLatchedAtTheNextStep) {
    const std::vector<LatchCase> cases = {
        {"C E G", {kC, kE, kG}, 3, {0, 4, 7, 0}, 3},
        {"G B D: ascending from C, no root", {kG, kB, kD}, 3, {2, 7, 11, 0}, 3},
        {"C E G B flat", {kC, kE, kG, kBFlat}, 3, {0, 4, 7, 10}, 4},
        {"five pitch classes keep the lowest four", {kC, kD, kE, kF, kG}, 3, {0, 2, 4, 5}, 5},
        {"a doubled C is one pitch class", {kC, kC - 12, kE, kG}, 4, {0, 4, 7, 0}, 3},
    };
    for (const LatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Band band;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            band.key(c.keys[i], 100);
            // The doubled-C case starts on the fourth key: C, the low C (no new pitch class), E,
            // then G makes the third pitch class.
            const bool starts = static_cast<int>(i) + 1 == c.startsOnKey;
            EXPECT_EQ(band.sent(), starts ? Lines({"Panic", "Post", "Params 253"}) : Lines{})
                << "after key " << i + 1;
            EXPECT_EQ(band.state.sequence.SequenceRunning,
                      static_cast<int>(i) + 1 >= c.startsOnKey);
        }
        EXPECT_EQ(band.waitingHidden, 1);
        EXPECT_EQ(band.state.combo.ChordNotes, (std::array<int32_t, 4>{})) << "not before a step";

        // The first step latches the held pitch classes and clears the change flag.
        band.tick(1);
        EXPECT_EQ(band.state.combo.ChordNotes, c.chordNotes);
        EXPECT_EQ(band.state.combo.ChordSize, c.chordSize);
        EXPECT_EQ(band.state.chord.ChordChanged, 0);
    }
}

// ChordChanged is set by a press whose velocity differs from the one held for that pitch class,
// and is cleared by a step.
TEST(ChordInputTest, OnlyANewVelocityChangesTheChord) {
    // Each event is a key (velocity 0 = release) or a step (key -1); then the flag expected.
    struct Event {
        int key;
        int velocity;
        int32_t changed;
    };
    const std::vector<Event> events = {
        {kC, 100, 1},       // pressed
        {-1, 0, 0},         // a step takes the change
        {kC, 100, 0},       // struck again just as hard, no release between: no change
        {kC - 12, 100, 0},  // the same pitch class an octave down, same velocity
        {kC, 90, 1},        // softer: a change
        {-1, 0, 0},         //
        {kC, 0, 0},         // a release is never a change
        {kC, 90, 1},        // after a release any press is a change
    };
    Band band;
    band.state.sequence.SequenceRunning = true;  // no automatic start in the way
    // Step numbers rise from 2, one for each step event in the list.
    int32_t step = 2;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].key < 0) {
            band.tick(step++);
        } else {
            band.key(events[i].key, events[i].velocity);
        }
        EXPECT_EQ(band.state.chord.ChordChanged, events[i].changed) << "event " << i;
    }
    // Releasing either of two keys of one pitch class clears it.
    band.key(kC - 12, 100);
    band.key(kC - 12, 0);
    EXPECT_EQ(band.state.chord.HeldVelocity[0], 0);
}

// Releasing every key sets the size to 0 but keeps the last notes; a change made while only two
// pitch classes are held is dropped at the step, and a third key (A, giving D F A = {2, 5, 9})
// latches again.
TEST(ChordInputTest, AChangeWithTwoKeysHeldLatchesNothing) {
    Band band;
    for (int k : {kC, kE, kG}) band.key(k, 100);
    band.tick(2);
    for (int k : {kC, kE, kG}) band.key(k, 0);
    band.tick(3);
    EXPECT_EQ(band.state.combo.ChordSize, 0) << "the size follows the keys held";
    EXPECT_EQ(band.state.combo.ChordNotes, (std::array<int32_t, 4>{0, 4, 7, 0}))
        << "the last chord keeps playing";

    band.key(kD, 100);
    band.key(kF, 100);
    band.tick(4);
    EXPECT_EQ(band.state.combo.ChordNotes, (std::array<int32_t, 4>{0, 4, 7, 0}));
    EXPECT_EQ(band.state.chord.ChordChanged, 0) << "the dropped change is forgotten";

    band.key(kA, 100);
    band.tick(5);
    EXPECT_EQ(band.state.combo.ChordNotes, (std::array<int32_t, 4>{2, 5, 9, 0}));
}

// ChordInput is called with pitch classes directly; in each ignoring state nothing is held,
// flagged, sent or shown.
TEST(ChordInputTest, KeysAreIgnoredDuringTheTestAndAfterAStop) {
    struct IgnoreCase {
        const char* name;
        std::function<void(ProgramState&)> setup;
    };
    const std::vector<IgnoreCase> cases = {
        {"combo screen's test", [](ProgramState& s) { s.chordTest.ChordTestMode = 1; }},
        {"sequence stopped", [](ProgramState& s) { s.sequence.SequenceStopped = true; }},
    };
    for (const IgnoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        Band band;
        c.setup(band.state);
        for (int pitchClass : {0, 4, 7}) band.chords.ChordInput(pitchClass, 100);
        EXPECT_EQ(band.state.chord.HeldVelocity, (std::array<int32_t, 13>{}));
        EXPECT_EQ(band.state.chord.ChordChanged, 0);
        EXPECT_EQ(band.sent(), Lines{});
        EXPECT_EQ(band.waitingHidden, 0);
    }

    // Here the keys go through the full key path with the band already running, so a complete
    // chord must send nothing.
    Band running;
    running.state.sequence.SequenceRunning = true;
    for (int k : {kC, kE, kG}) running.key(k, 100);
    EXPECT_EQ(running.sent(), Lines{}) << "a running band is not started again";
}

TEST(ChordInputTest, KeysLetGoWhileStoppedDoNotCountAfterTheNextStart) {
    struct StopCase {
        const char* name;
        std::vector<int> heldAtStop;
        std::vector<int> letGoWhileStopped;
        int heldAfterStart;   // pitch classes
        bool autoNotesAfter;  // the one-finger C ran
    };
    const std::vector<StopCase> cases = {
        {"C E G held, E and G let go: a lone C, whose command turns the harmony on",
         {kC, kE, kG},
         {kE, kG},
         1,
         true},
        {"a lone D let go: no key is down, no command fires", {kD}, {kD}, 0, false},
        {"all let go", {kC, kE, kG}, {kC, kE, kG}, 0, false},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Band band;
        for (int k : c.heldAtStop) band.key(k, 100);
        // The band is set running so that step 2 latches the chord before the stop.
        band.state.sequence.SequenceRunning = true;
        band.tick(2);
        band.sequence.StopSequence();
        for (int k : c.letGoWhileStopped) band.key(k, 0);
        band.sequence.StartSequence();
        // Panics from the stop and start are cleared, so only those raised during the later steps
        // count.
        band.panics = 0;
        EXPECT_EQ(HeldPitchClassCount(band.state.chord), c.heldAfterStart);

        // 28 steps are far more than the nine a lone held key needs to run its one-finger command,
        // so a command for a key let go while stopped would show here.
        for (int32_t step = 2; step < 30; ++step) band.tick(step);
        EXPECT_EQ(band.panics, 0) << "a one-finger command for a key not held";
        EXPECT_EQ(band.state.input.AutoNotesOn, c.autoNotesAfter);
        EXPECT_TRUE(band.state.sequence.SequenceRunning);
    }
}

// Holding E alone ends the song; the chord played again, or the Start button, must cancel that end
// and keep the band running past the next bar end.
TEST(ChordInputTest, AChordAfterTheEndOfTheSongCarriesItOnWhileTheDrumsPlay) {
    struct EndCase {
        const char* name;
        int32_t playMode;
        bool startButton;  // the Start button instead of a chord
        Lines sent;        // for the chord or the button
    };
    const std::vector<EndCase> cases = {
        {"test: the chord carries the drums on, no second start", 0, false, {}},
        {"play: the chord before the bar end calls the end off", 1, false, {}},
        {"play: the Start button starts afresh, the end called off",
         1,
         true,
         {"Panic", "Post", "Params 253"}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Band band;
        band.state.sequence.PlayMode = c.playMode;
        for (int k : {kC, kE, kG}) band.key(k, 100);
        band.tick(2);
        band.key(kC, 0);
        band.key(kG, 0);
        // Steps 3 to 11 are nine steps with only E held, enough for E's end-of-song command.
        for (int32_t step = 3; step <= 11; ++step) band.tick(step);  // E alone for nine steps
        ASSERT_FALSE(band.state.sequence.SequenceRunning);
        ASSERT_TRUE(band.state.sequence.EndRequested);
        // Clears the recording so that only what the chord or the button sends is compared.
        band.sent();

        if (c.startButton) {
            band.sequence.StartSequence();
        } else {
            band.key(kC, 100);
            band.key(kG, 100);
        }
        EXPECT_EQ(band.sent(), c.sent);
        EXPECT_TRUE(band.state.sequence.SequenceRunning);
        EXPECT_FALSE(band.state.sequence.EndRequested);

        band.tick(32);  // a bar end
        EXPECT_FALSE(band.state.sequence.SequenceStopped) << "the song went on";
    }
}

// Five draws are discarded first, so the generator can only equal a fresh minstd_rand(1234) if the
// chord key reseeded it with the value the band was built with.
TEST(ChordInputTest, EveryChordKeyReseedsTheDiceWithTheTime) {
    Band band(1234);
    band.state.sequence.SequenceRunning = true;
    band.state.comboStep.Random.discard(5);
    band.key(kC, 100);
    EXPECT_EQ(band.state.comboStep.Random, std::minstd_rand(1234));
}

// voices is the number of harmony notes; harmony lists exactly the lines expected after the
// melody's own note.
struct AutoCase {
    const char* name;
    std::array<int32_t, 4> chordNotes;
    bool fourNoteChord;
    int32_t voices;
    int melodyKey;
    int velocity;
    Lines harmony;  // what follows the through note on channel 3 (kind 19 = note-on)
};

// Worked case: C E G under 60 with three voices gives E below (52), G below (55) and C an octave
// down (48); G B D under 71 gives 67, 71 and 59.
TEST(ChordInputTest, AutoNotesPutTheChordUnderTheMelody) {
    const std::vector<AutoCase> cases = {
        {"three voices under 60",
         {0, 4, 7, 0},
         false,
         3,
         60,
         100,
         {"Short 19 52 100", "Short 19 55 100", "Short 19 48 100"}},
        {"melody 64 on the second chord note: that voice is the melody key",
         {0, 4, 7, 0},
         false,
         2,
         64,
         100,
         {"Short 19 64 100", "Short 19 52 100"}},
        {"one voice: the melody an octave down",
         {0, 4, 7, 0},
         false,
         1,
         60,
         100,
         {"Short 19 48 100"}},
        {"four-note chord, one voice: its fourth note instead",
         {0, 4, 7, 10},
         true,
         1,
         60,
         100,
         {"Short 19 58 100"}},
        {"four-note chord, three voices",
         {0, 4, 7, 10},
         true,
         3,
         60,
         100,
         {"Short 19 52 100", "Short 19 55 100", "Short 19 58 100"}},
        {"the release sends the same keys at velocity 0",
         {0, 4, 7, 0},
         false,
         3,
         60,
         0,
         {"Short 19 52 0", "Short 19 55 0", "Short 19 48 0"}},
        {"G B D under 71",
         {2, 7, 11, 0},
         false,
         3,
         71,
         90,
         {"Short 19 67 90", "Short 19 71 90", "Short 19 59 90"}},
    };
    for (const AutoCase& c : cases) {
        SCOPED_TRACE(c.name);
        Band band;
        ProgramState& s = band.state;
        s.sequence.SequenceRunning = true;
        s.input.ThroughChannel = kThroughChannel;
        s.input.AutoNotesOn = true;
        s.live.AutoVoices = c.voices;
        s.combo.ChordNotes = c.chordNotes;
        s.chord.FourNoteChord = c.fourNoteChord;
        // A release needs the key down first; the lines from that press are thrown away.
        if (c.velocity == 0) {  // a release: the key was pressed first
            band.key(c.melodyKey, 100);
            band.sent();
        }
        band.key(c.melodyKey, c.velocity);
        // The melody key itself goes out first, on the through channel, at the velocity played.
        Lines expected = {"Short 19 " + std::to_string(c.melodyKey) + " " +
                          std::to_string(c.velocity)};
        expected.insert(expected.end(), c.harmony.begin(), c.harmony.end());
        EXPECT_EQ(band.sent(), expected);
    }
}

// C E G harmony is sounding under a held 60; F A C gives 53, 57 and 48 at the next step, and the
// 48 common to both chords is not struck again.
TEST(ChordInputTest, AChordChangeUnderAHeldMelodyRevoicesItAtTheNextStep) {
    struct DampCase {
        const char* name;
        int8_t damp;
        std::vector<int> newChord;
        Lines revoiced;  // at the step after the change
        Lines letGo;     // when the melody key is let go
    };
    const std::vector<DampCase> cases = {
        {"damp on: the old harmony goes off first",
         1,
         {kF, kA, kC},
         {"Short 3 52 0", "Short 3 55 0", "Short 3 48 0", "Short 19 53 100", "Short 19 57 100",
          "Short 19 48 100"},
         {"Short 19 60 0", "Short 19 53 0", "Short 19 57 0", "Short 19 48 0"}},
        {"damp off: the new voices join, the C below rings on",
         -1,
         {kF, kA, kC},
         {"Short 19 53 100", "Short 19 57 100"},
         {"Short 19 60 0", "Short 19 52 0", "Short 19 55 0", "Short 19 48 0", "Short 19 53 0",
          "Short 19 57 0"}},
        {"a four-note chord brings its fourth note",
         -1,
         {kC, kE, kG, kBFlat},
         {"Short 19 58 100"},
         {"Short 19 60 0", "Short 19 52 0", "Short 19 55 0", "Short 19 48 0", "Short 19 58 0"}},
    };
    for (const DampCase& c : cases) {
        SCOPED_TRACE(c.name);
        Band band;
        ProgramState& s = band.state;
        s.input.ThroughChannel = kThroughChannel;
        s.live.AutoVoices = 3;
        s.live.Damp = c.damp;
        // The chord is latched before auto notes are turned on, so pressing 60 sends exactly the
        // melody and three voices.
        for (int k : {kC, kE, kG}) band.key(k, 100);
        band.tick(2);
        band.sent();
        s.input.AutoNotesOn = true;
        band.key(60, 100);
        ASSERT_EQ(band.sent(), Lines({"Short 19 60 100", "Short 19 52 100", "Short 19 55 100",
                                      "Short 19 48 100"}));

        for (int k : {kC, kE, kG}) band.key(k, 0);
        for (int k : c.newChord) band.key(k, 100);
        band.tick(3);  // a rest step: only the harmony moves
        EXPECT_EQ(band.sent(), c.revoiced);
        // FourNoteChord follows the chord latched at the step, set only by the four-key chord.
        EXPECT_EQ(s.chord.FourNoteChord, c.newChord.size() == 4);

        band.key(60, 0);
        EXPECT_EQ(band.sent(), c.letGo);
    }
}

// Plays the engine calls back on one channel: the keys sounding at the end, and every note-on
// of a key that was already sounding.
struct ChannelReplay {
    // sounding holds the keys on at the end of the replay; struckTwice names each note-on of a key
    // already on.
    std::set<int> sounding;
    std::vector<std::string> struckTwice;
};
// A panic forgets every key; only short messages on the channel with a kind below 0x20 count, kind
// 0x10 and up with velocity above 0 being a note-on and anything else a note-off.
ChannelReplay Replay(const std::vector<testing::EngineCall>& calls, int channel) {
    ChannelReplay replay;
    for (const testing::EngineCall& call : calls) {
        if (call.kind == testing::EngineCall::kMidiPanic) replay.sounding.clear();
        if (call.kind != testing::EngineCall::kShortMidiMsg || (call.kind_ & 0x0F) != channel ||
            call.kind_ >= 0x20) {
            continue;
        }
        if (call.kind_ >= 0x10 && call.data2 > 0) {
            if (!replay.sounding.insert(call.data1).second) {
                replay.struckTwice.push_back(std::to_string(call.data1));
            }
        } else {
            replay.sounding.erase(call.data1);
        }
    }
    return replay;
}

// Every damp setting and voice count is tried; no harmony key may be struck twice while it sounds,
// and letting go of the melody must leave nothing on.
TEST(ChordInputTest, AMelodyHeldAcrossChordChangesLetsGoOfEveryHarmonyNote) {
    // The melody's C held over C7, F, G7 and Am7, a chord change at every step.
    const std::vector<std::vector<int>> chords = {
        {kC, kE, kG, kBFlat}, {kF, kA, kC}, {kG, kB, kD, kF}, {kA, kC, kE, kG}};
    for (int8_t damp : {int8_t{1}, int8_t{-1}}) {
        for (int32_t voices : {1, 2, 3}) {
            SCOPED_TRACE("damp " + std::to_string(damp) + ", voices " + std::to_string(voices));
            Band band;
            ProgramState& s = band.state;
            s.input.ThroughChannel = kThroughChannel;
            s.input.AutoNotesOn = true;
            s.live.AutoVoices = voices;
            s.live.Damp = damp;
            int32_t step = 2;
            for (size_t i = 0; i < chords.size(); ++i) {
                if (i > 0) {
                    // The previous chord is released before the next is pressed, so each step sees
                    // only the new chord.
                    for (int k : chords[i - 1]) band.key(k, 0);
                }
                for (int k : chords[i]) band.key(k, 100);
                band.tick(step++);
                // The melody key 72 is pressed after the first chord is latched and held through
                // the rest.
                if (i == 0) band.key(72, 100);
            }
            const ChannelReplay held = Replay(band.engine.calls, kThroughChannel);
            EXPECT_EQ(held.struckTwice, Lines{}) << "struck again without a release";
            EXPECT_TRUE(held.sounding.count(72));

            band.key(72, 0);
            const ChannelReplay after = Replay(band.engine.calls, kThroughChannel);
            EXPECT_EQ(after.sounding, std::set<int>{}) << "left sounding after the melody";
        }
    }
}

TEST(ChordInputTest, OneKeyHeldForNineStepsRunsItsCommandOnce) {
    struct CommandCase {
        const char* name;
        int key;
        // True when the command ran at the step just played; puts things back for the next.
        std::function<bool(Band&, const Lines&)> ran;
    };
    // The expected note-offs for keys 54 to 96 on channel 3, from the split point upward.
    auto noteOffsFromSplit = [] {
        Lines offs;
        for (int k = 54; k <= 96; ++k) offs.push_back("Short 3 " + std::to_string(k) + " 0");
        return offs;
    }();
    const std::vector<CommandCase> cases = {
        {"C: auto notes on", kC,
         [](Band& b, const Lines&) {
             const bool on = b.state.input.AutoNotesOn;
             b.state.input.AutoNotesOn = false;
             return on;
         }},
        {"C sharp: auto notes off and the melody range silenced", kCSharp,
         [&](Band& b, const Lines& sent) {
             const bool off = !b.state.input.AutoNotesOn;
             b.state.input.AutoNotesOn = true;
             EXPECT_EQ(sent, off ? noteOffsFromSplit : Lines{});
             return off;
         }},
        {"E: the end of the song", kE,
         [](Band& b, const Lines&) {
             const bool end = b.state.sequence.EndRequested && !b.state.sequence.SequenceRunning;
             b.state.sequence.EndRequested = false;
             b.state.sequence.SequenceRunning = true;
             return end;
         }},
        {"D: panic", kD,
         [](Band& b, const Lines&) {
             const bool panicked = b.panics > 0;
             b.panics = 0;
             return panicked;
         }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Band band;
        band.state.input.ThroughChannel = kThroughChannel;
        band.state.sequence.SequenceRunning = true;
        // Only the C sharp case starts with auto notes on, so that its turning them off can be
        // seen.
        band.state.input.AutoNotesOn = c.key == kCSharp;
        band.key(c.key, 100);
        band.sent();
        std::vector<int> ranAt;
        for (int held = 1; held <= 20; ++held) {
            band.tick(held + 1);  // steps 2..21: rests, no strings reset
            if (c.ran(band, band.sent())) ranAt.push_back(held);
        }
        // While a key stays down its command runs after every ninth step held, at 9 and at 18;
        // each check resets the state so that the second run can be seen.
        EXPECT_EQ(ranAt, (std::vector<int>{9, 18}));
    }

    // Two different keys held make no one-finger command: no panic, and the band keeps running.
    Band twoKeys;
    twoKeys.state.sequence.SequenceRunning = true;
    twoKeys.key(kD, 100);
    twoKeys.key(kE, 100);
    for (int step = 2; step < 30; ++step) twoKeys.tick(step);
    EXPECT_EQ(twoKeys.panics, 0) << "two keys are no one-finger command";
    EXPECT_TRUE(twoKeys.state.sequence.SequenceRunning);
}

}  // namespace
}  // namespace tunemate
