// The combo step player: what each part sends for each cell value, the strings' silence
// reset, the walking note, the bass, the beat indicator and the channel clash.
#include "combo/combo_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/band_rig.h"

namespace tunemate {
namespace {

using testing::Band;
using Lines = std::vector<std::string>;

// Every cell is written with this velocity. Cell notes sound at it, while bass and walking notes
// sound 25 above it.
constexpr int32_t kVolume = 80;
// These are the zero-based channels of the four parts and the melody, matching ComboChannels in
// FourParts.
constexpr int kPianoCh = 0, kStringsCh = 2, kBrassCh = 1, kBassCh = 4, kThroughCh = 5;

// Grand Piano (program 0) at 60, Strings (48) at 72, Trumpet (56) at 48, Fingered Bass (33)
// at 36, on the reset's channels; the melody on channel 6.
void FourParts(ProgramState& s) {
    s.input.ThroughChannel = kThroughCh;
    // Each stored program is the sent program plus one: 1 sends 0, 49 sends 48, 57 sends 56 and 34
    // sends 33. A stored 0 leaves the part out, and index 0 belongs to the through channel.
    s.combo.ComboPrograms = {0, 1, 49, 57, 34, 0, 0, 0, 0};
    s.combo.ComboChannels = {kThroughCh, kPianoCh, kStringsCh, kBrassCh, kBassCh, 0, 0, 0};
    s.combo.OctaveBase = {60, 72, 48, 36, 60};
}

// Holds the chord C E G (and B flat for four notes) and latches it.
void HoldChord(ProgramState& s, bool four) {
    // The held keys are cleared first, so only C, E, G and, with four notes, B flat count as held.
    s.chord.HeldVelocity = {};
    for (int pc : {0, 4, 7}) s.chord.HeldVelocity[pc] = 100;
    s.combo.ChordNotes = {0, 4, 7, 0};
    if (four) {
        s.chord.HeldVelocity[10] = 100;
        s.combo.ChordNotes[3] = 10;
    }
}

// A second at which the walking note plays (or, with false, stays out).
int64_t WalkingSecond(bool walks) {
    // This replays the walk decision the tests expect from the stepper: a minstd_rand seeded with
    // the second, whose first draw mod 100 above 25 means a walk. It returns the first second,
    // counting from 1, with the wanted outcome.
    for (int64_t second = 1;; ++second) {
        std::minstd_rand dice(static_cast<std::minstd_rand::result_type>(second));
        if ((dice() % 100 > 25) == walks) return second;
    }
}

// Formats a message the way the rig's record shows it. Kind 64 + channel is a program change, 16 +
// channel a note-on, and the bare channel a note-off.
std::string Short(int kind, int data1, int data2) {
    return "Short " + std::to_string(kind) + " " + std::to_string(data1) + " " +
           std::to_string(data2);
}

// What one part sends on a fresh start (every LastNote entry still 0).
Lines PartLines(int channel, int program, const std::vector<int>& notes, bool strings,
                const Lines& extra = {}) {
    Lines out = {Short(64 + channel, program, 0)};
    // A strings part sends 21 note-offs on key 0 after its program change on a fresh start.
    if (strings) out.insert(out.end(), 21, Short(channel, 0, 0));
    out.insert(out.end(), extra.begin(), extra.end());
    if (notes.size() == 1) {
        out.push_back(Short(channel, 0, 0));  // the value's last note (none yet) goes off
        out.push_back(Short(16 + channel, notes[0], kVolume));
    } else {
        // A chord value sends all its notes with no note-offs before them.
        for (int n : notes) out.push_back(Short(16 + channel, n, kVolume));
    }
    return out;
}

// Each case lists the notes each part should sound for one cell value. An empty list leaves the
// part only its program change and, for the strings, the 21 note-offs.
struct CellCase {
    int32_t cell;
    bool four;  // B flat held too
    std::vector<int> piano, strings, brass;
};

// Values 1 to 4 give single tones, 5 the whole chord, 6 to 9 single tones from higher up, 10 the
// chord an octave up, and 11 or -3 nothing. Each part voices the values differently: value 1 is C
// 60 on the piano, E 64 on the strings and G 55 on the brass.
TEST(ComboStepTest, EachCellValueSoundsItsToneOnEachPart) {
    // Chord C E G (+ B flat): piano on 60, strings on 72, brass on 48. The fourth tone is
    // B flat with four notes, else the C an octave up.
    const std::vector<CellCase> cases = {
        {1, false, {60}, {64}, {55}},
        {2, false, {64}, {67}, {48}},
        {3, false, {67}, {60}, {52}},
        {4, false, {72}, {84}, {60}},
        {5, false, {60, 64, 67, 72}, {72, 76, 79, 84}, {48, 52, 55, 60}},
        {6, false, {72}, {88}, {67}},
        {7, false, {76}, {91}, {60}},
        {8, false, {79}, {84}, {64}},
        {9, false, {84}, {96}, {72}},
        {10, false, {72, 76, 79, 84}, {84, 88, 91, 96}, {60, 64, 67, 72}},
        {11, false, {}, {}, {}},
        {1, true, {60}, {64}, {55}},
        {2, true, {64}, {67}, {48}},
        {3, true, {67}, {60}, {52}},
        {4, true, {70}, {82}, {58}},
        {5, true, {60, 64, 67, 70}, {72, 76, 79, 82}, {48, 52, 55, 58}},
        {6, true, {72}, {88}, {67}},
        {7, true, {76}, {91}, {60}},
        {8, true, {79}, {84}, {64}},
        {9, true, {82}, {94}, {70}},
        {10, true, {72, 76, 79, 82}, {84, 88, 91, 94}, {60, 64, 67, 70}},
        {-3, true, {}, {}, {}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.cell) + (c.four ? ", four notes" : ", three"));
        // A walking second is chosen, so with four notes the piano's walking voice sounds.
        Band band(WalkingSecond(true));
        FourParts(band.state);
        band.state.combo.ComboPrograms[4] = 0;  // the bass is tested on its own
        HoldChord(band.state, c.four);
        band.state.combo.WriteCell(5, c.cell, kVolume);

        band.stepper.PlayComboStep(5);

        // With four notes the piano's walking voice climbs to the second tone, two octaves up.
        const Lines walk = c.four ? Lines{Short(16, 64 + 24, kVolume + 25)} : Lines{};
        Lines expected = PartLines(kPianoCh, 0, c.piano, false, walk);
        const Lines strings = PartLines(kStringsCh, 48, c.strings, true);
        const Lines brass = PartLines(kBrassCh, 56, c.brass, false);
        // Parts are expected in the order piano, strings, brass; the bass has no program here.
        expected.insert(expected.end(), strings.begin(), strings.end());
        expected.insert(expected.end(), brass.begin(), brass.end());
        EXPECT_EQ(band.sent(), expected);
        // Step 5 lies in bar 1, which the stepper records.
        EXPECT_EQ(band.state.comboStep.LastBar, 1);
    }

    // This band has no cells written and plays step 5 rather than 1, so it sends no program change
    // and no reset at all.
    Band rest;
    FourParts(rest.state);
    HoldChord(rest.state, false);
    rest.stepper.PlayComboStep(5);
    EXPECT_EQ(rest.sent(), Lines{}) << "a rest sends nothing";
}

TEST(ComboStepTest, ANoteMakesWayForTheNextOfItsValue) {
    Band band;
    FourParts(band.state);
    // Only the piano and brass sound, so each note-off can be traced to its part.
    band.state.combo.ComboPrograms[2] = 0;
    band.state.combo.ComboPrograms[4] = 0;
    HoldChord(band.state, false);
    band.state.combo.WriteCell(5, 1, kVolume);
    band.state.combo.WriteCell(6, 5, kVolume);
    band.state.combo.WriteCell(7, 1, kVolume);
    band.state.combo.WriteCell(8, 5, kVolume);
    band.stepper.PlayComboStep(5);
    band.stepper.PlayComboStep(6);
    // Draining the record leaves only the next step's messages to compare.
    band.sent();

    // Changing the latched chord makes clear which old note each note-off releases.
    band.state.combo.ChordNotes = {2, 5, 9, 0};  // D F A
    band.stepper.PlayComboStep(7);
    // Value 1's last piano note 60 goes off before D 62. The brass releases its 55 before A 57,
    // since its value-1 tone is the chord's fifth.
    EXPECT_EQ(band.sent(), Lines({Short(64, 0, 0), Short(0, 60, 0), Short(16, 62, kVolume),
                                  Short(65, 56, 0), Short(1, 55, 0), Short(17, 57, kVolume)}));
    // Value 5 keeps its last notes apart from value 1's: step 6's C E G C chord goes off before D
    // F A D sounds.
    band.stepper.PlayComboStep(8);
    EXPECT_EQ(
        band.sent(),
        Lines({Short(64, 0, 0), Short(0, 60, 0), Short(0, 64, 0), Short(0, 67, 0), Short(0, 72, 0),
               Short(16, 62, kVolume), Short(16, 65, kVolume), Short(16, 69, kVolume),
               Short(16, 74, kVolume), Short(65, 56, 0), Short(1, 48, 0), Short(1, 52, 0),
               Short(1, 55, 0), Short(1, 60, 0), Short(17, 50, kVolume), Short(17, 53, kVolume),
               Short(17, 57, kVolume), Short(17, 62, kVolume)}))
        << "the last chord of the value goes off before the new one";
}

TEST(ComboStepTest, TheStringsAreResetAtStepOneAndAfterASilentBar) {
    // Strings silent, so a reset is their 21 note-offs and nothing else of theirs sounds.
    auto resetsAt = [](const std::vector<int32_t>& steps, const std::set<int32_t>& sounding) {
        Band band;
        FourParts(band.state);
        band.state.combo.ComboPrograms[2] = 0;
        band.state.combo.ComboPrograms[4] = 0;
        HoldChord(band.state, false);
        for (int32_t s : sounding) band.state.combo.WriteCell(s, 1, kVolume);
        std::vector<int32_t> resets;
        for (int32_t s : steps) {
            band.stepper.PlayComboStep(s);
            const Lines sent = band.sent();
            // A reset is recognised by exactly 21 strings note-offs in one step's messages.
            const auto offs = std::count(sent.begin(), sent.end(), Short(kStringsCh, 0, 0));
            if (offs == 21) resets.push_back(s);
            if (offs != 0 && offs != 21) ADD_FAILURE() << offs << " note-offs at step " << s;
        }
        return resets;
    };
    std::vector<int32_t> bars1to3;
    // Steps 1 to 95 cover bars 1 and 2 and all but the last step of bar 3.
    for (int32_t s = 1; s < 96; ++s) bars1to3.push_back(s);

    EXPECT_EQ(resetsAt({1, 2, 3}, {}), (std::vector<int32_t>{1})) << "step 1, even a rest";
    // With hits at 5 and 70, bar 2 stays silent. Steps 64 to 70 each reset, and the hit at 70 ends
    // the run.
    EXPECT_EQ(resetsAt(bars1to3, {5, 70}), (std::vector<int32_t>{1, 64, 65, 66, 67, 68, 69, 70}))
        << "bar 2 silent: bar 3 resets until a part sounds";
    // Step 40 lies in bar 2, so no bar is silent and only step 1 resets.
    EXPECT_EQ(resetsAt(bars1to3, {5, 40}), (std::vector<int32_t>{1})) << "no silent bar";

    Band programs;
    FourParts(programs.state);
    // No cells are written, so only the strings send anything at step 1: their program change and
    // their reset.
    programs.stepper.PlayComboStep(1);
    Lines expected = {Short(64 + kStringsCh, 48, 0)};
    expected.insert(expected.end(), 21, Short(kStringsCh, 0, 0));
    EXPECT_EQ(programs.sent(), expected) << "a sounding strings part gets its program first";
}

TEST(ComboStepTest, TheBassPicksAChordToneOnEverySoundingStep) {
    for (bool four : {false, true}) {
        SCOPED_TRACE(four ? "four notes" : "three notes");
        Band band;
        FourParts(band.state);
        // Only the bass has a program: 34, which is sent as 33.
        band.state.combo.ComboPrograms = {0, 0, 0, 0, 34, 0, 0, 0, 0};
        HoldChord(band.state, four);
        // Value 77 names no tone, yet the bass still plays.
        band.state.combo.WriteCell(5, 77, kVolume);  // no tone value: the bass still plays
        // Seeding the stepper's generator and a twin with 77 lets the test predict each bass tone
        // as ChordNotes[draw % size].
        band.state.comboStep.Random.seed(77);
        std::minstd_rand dice(77);
        std::set<int> heard;
        int previous = -1;
        for (int i = 0; i < 200; ++i) {
            band.stepper.PlayComboStep(5);
            const int32_t tone = band.state.combo.ChordNotes[dice() % (four ? 4 : 3)];
            // The program, the last note let go (from the second step on), the new note.
            Lines expected = {Short(64 + kBassCh, 33, 0)};
            if (previous >= 0) expected.push_back(Short(kBassCh, previous, 0));
            // The bass sounds at base 36 plus the tone, at velocity 105.
            expected.push_back(Short(16 + kBassCh, 36 + tone, kVolume + 25));
            ASSERT_EQ(band.sent(), expected);
            heard.insert(36 + tone);
            previous = 36 + tone;
        }
        // Over 200 draws every chord tone must come up: 36, 40, 43 and, with B flat, 46.
        const std::set<int> tones =
            four ? std::set<int>({36, 40, 43, 46}) : std::set<int>({36, 40, 43});
        EXPECT_EQ(heard, tones);
    }
}

TEST(ComboStepTest, ThePianoWalksOverTheChordTonesAndTurnsAtTheEnds) {
    struct WalkCase {
        const char* name;
        bool walks;
        int32_t pianoBase;
        std::array<int32_t, 5> lastNotes;  // piano LastNote entries 0..4
        std::vector<int> walkNotes;        // over twelve steps
    };
    // The walk steps through positions 2, 3, 4, 3, 2, 1 and repeats, each note two octaves above
    // its tone. With no last notes, tones 64, 67, 70, 60 give 88, 91, 94, 84. Any nonzero last
    // note of values 1 to 4 is used instead, plus 24, and above 127 it drops an octave: 107 + 24 =
    // 131 becomes 119.
    const std::vector<WalkCase> cases = {
        {"tones not yet played come from the chord",
         true,
         60,
         {0, 0, 0, 0, 0},
         {88, 91, 94, 91, 88, 84, 88, 91, 94, 91, 88, 84}},
        {"the piano's last notes of values 1..4",
         true,
         60,
         {0, 50, 53, 57, 62},
         {77, 81, 86, 81, 77, 74, 77, 81, 86, 81, 77, 74}},
        {"a walk above the keyboard drops an octave",
         true,
         84,
         {0, 84, 107, 91, 94},
         {119, 115, 118, 115, 119, 108, 119, 115, 118, 115, 119, 108}},
        {"a second without a walk", false, 60, {0, 0, 0, 0, 0}, {}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Band band(WalkingSecond(c.walks));
        FourParts(band.state);
        band.state.combo.ComboPrograms = {0, 1, 0, 0, 0, 0, 0, 0, 0};
        band.state.combo.OctaveBase[0] = c.pianoBase;
        HoldChord(band.state, true);
        band.state.combo.WriteCell(5, 11, kVolume);  // the piano plays no tone of its own
        // Row 1 of LastNote is the piano's; its entries 1 to 4 stand for values 1 to 4.
        std::copy(c.lastNotes.begin(), c.lastNotes.end(), band.state.combo.LastNote[1].begin());
        std::vector<int> walked;
        for (int i = 0; i < 12; ++i) {
            band.stepper.PlayComboStep(5);
            for (const std::string& line : band.sent()) {
                // Only note-ons on channel 0 are collected, and the key is parsed from after the
                // nine-character prefix.
                if (line.rfind("Short 16 ", 0) == 0) walked.push_back(std::stoi(line.substr(9)));
            }
            EXPECT_GE(band.state.comboStep.WalkPos, 1);
            EXPECT_LE(band.state.comboStep.WalkPos, 4);
        }
        EXPECT_EQ(walked, c.walkNotes);
    }

    Band three(WalkingSecond(true));
    FourParts(three.state);
    three.state.combo.ComboPrograms = {0, 1, 0, 0, 0, 0, 0, 0, 0};
    HoldChord(three.state, false);
    three.state.combo.WriteCell(5, 11, kVolume);
    three.stepper.PlayComboStep(5);
    // With three notes the piano sends only its program change.
    EXPECT_EQ(three.sent(), Lines{Short(64, 0, 0)}) << "three notes: no walk";
}

TEST(ComboStepTest, BassAndWalkingNotesEachGiveWayToTheNextOfTheirVoice) {
    // Piano (walking only: its cells sound no tone) and bass over a four-note chord; seconds
    // with and without a walking note take turns, so a walking note outlives a silent draw.
    Band band;
    FourParts(band.state);
    // Piano and bass have programs; the piano's cells sound no tone, so channel 0 carries only
    // walking notes.
    band.state.combo.ComboPrograms = {0, 1, 0, 0, 34, 0, 0, 0, 0};
    HoldChord(band.state, true);
    band.state.combo.WriteCell(5, 11, kVolume);
    const int64_t walks = WalkingSecond(true), rests = WalkingSecond(false);
    // Five walking seconds and three resting ones give five walking notes and eight bass notes,
    // one bass note per step.
    const std::vector<int64_t> seconds = {walks, walks, rests, rests, walks, rests, walks, walks};

    std::map<int, std::set<int>> sounding;  // channel: keys
    Lines all;
    int walkingNotes = 0, bassNotes = 0;
    for (int64_t second : seconds) {
        band.seconds = second;
        band.stepper.PlayComboStep(5);
        const Lines sent = band.sent();
        all.insert(all.end(), sent.begin(), sent.end());
    }
    for (size_t i = 0; i < all.size(); ++i) {
        int kind = 0, key = 0, velocity = 0;
        ASSERT_EQ(std::sscanf(all[i].c_str(), "Short %d %d %d", &kind, &key, &velocity), 3);
        // The channel is the kind's low nibble, for offs, ons and program changes alike.
        const int channel = kind & 0x0F;
        if (kind >= 64) continue;  // a program change
        if (kind < 16) {
            // erase returns 1 only if the key was sounding, so an off for a silent key fails.
            EXPECT_EQ(sounding[channel].erase(key), 1u)
                << "a note-off for a silent key: " << all[i];
            continue;
        }
        // Each new note of a voice comes right after the note-off of the one before it.
        EXPECT_TRUE(sounding[channel].empty()) << all[i] << " over another note";
        // When a note lands over another, the line before it is also compared with the note-off
        // that should have come.
        if (!sounding[channel].empty()) {
            EXPECT_EQ(all[i - 1], Short(channel, *sounding[channel].begin(), 0));
        }
        sounding[channel].insert(key);
        (channel == kPianoCh ? walkingNotes : bassNotes)++;
    }
    EXPECT_EQ(walkingNotes, 5);
    EXPECT_EQ(bassNotes, 8);
    // The last walking note and the last bass note get no note-off, since no step follows.
    EXPECT_EQ(sounding[kPianoCh].size(), 1u) << "the last walking note rings on";
    EXPECT_EQ(sounding[kBassCh].size(), 1u) << "the last bass note rings on";
}

TEST(ComboStepTest, TheBeatIndicatorBlinksOncePerBeat) {
    Band band;
    // Thirty-two steps, one bar, must give four changes, alternating yellow and blue.
    for (int32_t step = 1; step <= 32; ++step) band.stepper.ComboStep(step);
    EXPECT_EQ(band.beat.coloursOf("BeatIndicator"),
              (std::vector<LightColour>{LightColour::kYellow, LightColour::kBlue,
                                        LightColour::kYellow, LightColour::kBlue}));
}

TEST(ComboStepTest, ALiveChordForgetsWhatATestChordLeftAboveTheOctave) {
    Band band;
    band.state.sequence.SequenceRunning = true;
    band.state.combo.CommittedVelocity[13] = 100;  // left by test chord A
    // Keys 48, 52 and 43 have pitch classes 0, 4 and 7, the chord C E G.
    for (int key : {48, 52, 43}) band.key(key, 100);
    band.stepper.ComboStep(2);
    // Index 13 of CommittedVelocity is dropped: the rebuilt chord holds only C, E and G, with the
    // fourth slot 0.
    EXPECT_EQ(band.state.combo.ChordNotes, (std::array<int32_t, 4>{0, 4, 7, 0}));
}

TEST(ComboStepTest, DuringTheTestOnlyTheCellsPlay) {
    Band band;
    FourParts(band.state);
    band.state.combo.ComboPrograms = {0, 1, 0, 0, 0, 0, 0, 0, 0};
    // In test mode the step uses the test's chord and size, not the held D.
    band.state.chordTest.ChordTestMode = 1;
    band.state.combo.ChordSize = 4;  // the seventh button
    band.state.combo.ChordNotes = {0, 4, 7, 10};
    band.state.chord.HeldVelocity[2] = 100;  // a key held: no count, no latch
    band.state.chord.ChordChanged = 1;
    band.state.chord.FourNoteChord = true;
    band.state.combo.WriteCell(8, 4, kVolume);
    band.stepper.ComboStep(8);
    const Lines sent = band.sent();
    // Value 4 with ChordSize 4 plays the fourth tone, 60 + 10 = 70.
    EXPECT_EQ(sent.back(), Short(16, 70, kVolume)) << "the test's size: the fourth tone";
    EXPECT_EQ(band.state.combo.ChordNotes, (std::array<int32_t, 4>{0, 4, 7, 10}));
    // Neither the changed flag nor the single-note counter is touched, and no beat light is shown,
    // but FourNoteChord is cleared.
    EXPECT_EQ(band.state.chord.ChordChanged, 1);
    EXPECT_EQ(band.state.comboStep.SingleNoteSteps, 0);
    EXPECT_TRUE(band.beat.coloursOf("BeatIndicator").empty());
    EXPECT_FALSE(band.state.chord.FourNoteChord);
}

TEST(ComboStepTest, APartOnTheThroughChannelStopsTheBand) {
    const std::string message =
        "The THROUGH channel \nis the same as one of the \nCOMBO instrument Channels. \n"
        "Please change it on the \nCOMBO SCREEN.";
    struct ClashCase {
        const char* name;
        int throughChannel;
        std::function<void(ProgramState&)> setup;
        size_t partLines;  // messages of the parts before the clash
    };
    // The counts follow the part order: the piano's 3 lines (program, off, on), the strings' 24
    // (program, 21 offs, off, on), then the brass's 3. The clashing part sends nothing of its own.
    // A silent brass still clashes, and during the test the strings clash after the piano's 3
    // lines.
    const std::vector<ClashCase> cases = {
        {"piano", kPianoCh, [](ProgramState&) {}, 0},
        {"silent brass", kBrassCh, [](ProgramState& s) { s.combo.ComboPrograms[3] = 0; }, 3 + 24},
        {"bass, after three parts", kBassCh, [](ProgramState&) {}, 3 + 24 + 3},
        {"during the test", kStringsCh, [](ProgramState& s) { s.chordTest.ChordTestMode = 1; }, 3},
    };
    for (const ClashCase& c : cases) {
        SCOPED_TRACE(c.name);
        Band band;
        FourParts(band.state);
        HoldChord(band.state, false);
        c.setup(band.state);
        band.state.input.ThroughChannel = c.throughChannel;
        // The sequence is marked running, so the stop has a running sequence to end.
        band.state.sequence.SequenceRunning = true;
        band.state.combo.WriteCell(5, 1, kVolume);

        band.stepper.ComboStep(5);
        const Lines sent = band.sent();

        // The stop is the Stop Test's, to the message: the same as on a band left alone.
        Band reference;
        reference.state.input.ThroughChannel = c.throughChannel;
        // The reference runs StopChordTest on its own, so its record holds exactly the stop's
        // messages.
        StopChordTest(reference.state, reference.sequence, [&] { ++reference.panics; }, {});
        Lines expected(sent.begin(), sent.begin() + static_cast<long>(c.partLines));
        for (const std::string& line : reference.sent()) expected.push_back(line);
        // After the stop's messages, the full parameter record goes out with command 251.
        expected.push_back("Params 251");
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(band.panics, reference.panics);
        // The clash gives an error beep, then the error box naming the channel clash.
        EXPECT_EQ(band.dialogs.log, Lines({"beep error", "box [" + message + "] [ERROR] !"}));

        ProgramState& s = band.state;
        EXPECT_TRUE(s.sequence.SequenceStopped);
        EXPECT_FALSE(s.sequence.SequenceRunning);
        EXPECT_EQ(s.chordTest.ChordTestMode, 0);
        // The stop also clears the test mode and every held key.
        EXPECT_EQ(s.chord.HeldVelocity, (std::array<int32_t, 13>{}));

        // Steps still queued behind the box play nothing.
        for (int32_t step = 6; step < 40; ++step) {
            s.combo.WriteCell(step, 5, kVolume);
            band.stepper.ComboStep(step);
        }
        // Neither the later ComboStep calls, though their cells hold value 5, nor a replay of step
        // 1 may send anything.
        band.stepper.PlayComboStep(1);
        EXPECT_EQ(band.sent(), Lines{});
    }
}

// The 251 record carries the other fields as they were, such as Tempo 133, and Command is 0 again
// afterwards.
TEST(ComboStepTest, TheClashCarriesTheWholeRecordWithCommand251) {
    Band band;
    FourParts(band.state);
    band.state.link.params().Tempo = 133;
    band.state.input.ThroughChannel = kPianoCh;
    band.state.combo.WriteCell(5, 1, kVolume);
    band.stepper.PlayComboStep(5);
    ASSERT_FALSE(band.engine.calls.empty());
    const testing::EngineCall& last = band.engine.calls.back();
    ASSERT_EQ(last.kind, testing::EngineCall::kParams);
    EXPECT_EQ(last.params.Command, 251);
    EXPECT_EQ(last.params.Tempo, 133u);
    EXPECT_EQ(band.state.link.params().Command, 0);
}

}  // namespace
}  // namespace tunemate
