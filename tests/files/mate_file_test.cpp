#include "files/mate_file.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/step_numbering.h"
#include "support/mate_fixtures.h"
#include "support/mate_invariants.h"
#include "support/mate_rig.h"
#include "support/recording_engine.h"

namespace tunemate {
namespace {

using testing::EmptyMateFile;
using testing::EngineCall;
using testing::MateStateFault;
using testing::RecordingEngine;
using testing::RichMateFile;
using Bytes = std::vector<uint8_t>;

class MateFileTest : public ::testing::Test {
  protected:
    Bytes write() const { return WriteMateFile(rig.state).bytes; }
    MateReadResult read(const Bytes& bytes) {
        return ReadMateFile(bytes, rig.state, rig.drums, rig.view);
    }
    // Where the bar count stands in a file: after the hits, their end, the pans, their end
    // and the time signature.
    static size_t barCountAt(size_t hits, size_t pans) { return hits * 3 + 2 + pans * 2 + 1 + 1; }

    testing::MateRig<RecordingEngine> rig;
    ProgramState& state = rig.state;
};

TEST_F(MateFileTest, FreshProgramSavesThe32BytesOfAnEmptyPattern) {
    const Bytes bytes = write();
    EXPECT_EQ(bytes, EmptyMateFile());
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ((Bytes{bytes[0], bytes[1], bytes[2]}), (Bytes{0, 255, 254}));
}

TEST_F(MateFileTest, RichFileReadsIntoEveryTableAndWritesBackUnchanged) {
    const MateReadResult result = read(RichMateFile());
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.lastTabDrum, 42);
    EXPECT_TRUE(result.throughChannelRead);

    EXPECT_EQ(state.drums.DrumGrid[0][36], 100);
    EXPECT_EQ(state.drums.DrumGrid[255][42], 200);
    EXPECT_EQ(state.drums.DrumPan[9], 127);
    EXPECT_EQ(state.drums.DrumPan[10], 64);
    EXPECT_EQ(state.drums.TimeSig, 1);
    EXPECT_EQ(state.drums.DrumBars, 8);
    EXPECT_EQ(state.link.params().Tempo, 250u);
    EXPECT_EQ(state.live.CurrentOctave, -2);
    EXPECT_EQ(state.combo.OctaveBase, (std::array<int32_t, 5>{36, 48, 72, 84, 60}));
    EXPECT_EQ(state.comboStep.WorkingBase, 72);
    EXPECT_EQ(state.live.SplitPoint, 84);
    EXPECT_EQ(state.input.ThroughProgram, 127);
    EXPECT_EQ(state.combo.ComboCells[0], 10);
    EXPECT_EQ(state.combo.ComboVolumes[0], 127);
    EXPECT_EQ(state.combo.ComboCells[255], 255);
    EXPECT_EQ(state.combo.ComboPrograms[4], 128);
    EXPECT_EQ(state.combo.ComboChannels[0], 15);
    EXPECT_EQ(state.combo.ComboPans[2], 127);
    EXPECT_EQ(state.live.AutoVoices, 2);
    EXPECT_EQ(state.live.Damp, 1);
    EXPECT_EQ(rig.view.updates, (std::vector<std::string>{"tempobar 250", "split 84", "damp on"}));
    EXPECT_EQ(MateStateFault(state, false), "");

    EXPECT_EQ(write(), RichMateFile());
}

// The bar count is the bar of the last hit, so that every hit still plays when the file is
// opened again; step 0 is the last position of bar 8.
TEST_F(MateFileTest, BarCountIsTheBarOfTheLastHit) {
    struct Case {
        std::vector<int> steps;
        int bars;
    };
    const std::vector<Case> cases{
        {{}, 1},   {{1}, 1},     {{32}, 1},  {{33}, 2}, {{64}, 2},
        {{65}, 3}, {{1, 65}, 3}, {{255}, 8}, {{0}, 8},  {{0, 40}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.steps.size() << " hits, bars " << c.bars);
        for (auto& row : state.drums.DrumGrid) row.fill(0);
        for (int step : c.steps) state.drums.DrumGrid[step][11] = 90;
        const Bytes bytes = write();
        EXPECT_EQ(bytes[barCountAt(c.steps.size(), 0)], c.bars);
    }
}

TEST_F(MateFileTest, OnlyDrumsUpTo69AreSavedAndOnlyPansAwayFromTheCentre) {
    state.drums.DrumGrid[200][70] = 50;  // beyond the saved drums: neither saved nor counted
    state.drums.DrumGrid[5][69] = 50;
    state.drums.DrumPan[3] = 10;
    state.drums.DrumPan[5] = 64;
    state.drums.DrumPan[69] = 127;
    state.drums.DrumPan[70] = 0;
    const Bytes bytes = write();
    EXPECT_EQ((Bytes(bytes.begin(), bytes.begin() + 10)),
              (Bytes{5, 69, 50, 0, 255, 3, 10, 69, 127, 254}));
    EXPECT_EQ(bytes[barCountAt(1, 2)], 1);
}

TEST_F(MateFileTest, ComboCellAtStep253IsLeftOutSoTheFileReadsBackRight) {
    state.combo.WriteCell(252, 1, 90);
    state.combo.WriteCell(253, 2, 91);
    state.combo.WriteCell(254, 3, 92);
    state.live.AutoVoices = 2;
    const MateWriteResult file = WriteMateFile(state);
    EXPECT_EQ(file.droppedComboSteps, (std::vector<int32_t>{253}));

    testing::MateRig<RecordingEngine> other;
    const MateReadResult result = ReadMateFile(file.bytes, other.state, other.drums, other.view);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(other.state.combo.ComboCells[252], 1);
    EXPECT_EQ(other.state.combo.ComboCells[253], 0);
    EXPECT_EQ(other.state.combo.ComboCells[254], 3);
    EXPECT_EQ(other.state.combo.ComboVolumes[254], 92);
    EXPECT_EQ(other.state.live.AutoVoices, 2);
}

// What beatlink is told while a file is read, in order: each hit as it is read, each pan,
// the time signature in beatlink's own terms (1 four-four, 0 waltz), then the tempo.
TEST_F(MateFileTest, ReadSendsHitsPansTimeSignatureAndTempoInFileOrder) {
    const Bytes file{
        1,  11, 90,  33, 60,  64, 0, 255,  // two hits
        60, 20, 120, 0,  254,              // two pans; drum 120 has none
        1,  3,  100,                       // waltz, three bars, tempo
    };
    read(file);
    std::vector<EngineParams> sent;
    for (const EngineCall& call : rig.engine.calls) {
        ASSERT_EQ(call.kind, EngineCall::kParams);
        sent.push_back(call.params);
    }
    ASSERT_EQ(sent.size(), 5u);
    auto expect = [](const EngineParams& p, int command, int row, int column, int value,
                     int setting, int reserved) {
        EXPECT_EQ(p.Command, command);
        EXPECT_EQ(p.Row, row);
        EXPECT_EQ(p.Column, column);
        EXPECT_EQ(p.Value, value);
        EXPECT_EQ(p.Setting, setting);
        EXPECT_EQ(p.Reserved, reserved);
    };
    expect(sent[0], kUpdate, 1, 11, 90, 0, 0);
    expect(sent[1], kUpdate, 33, 60, 64, 0, 0);
    expect(sent[2], kDrumPan, 0, 60, 0, 20, 0);
    expect(sent[3], kTimeSignature, 0, 60, 0, 0, 0);
    expect(sent[4], kUpdate, 0, 60, 0, 0, 0);
    EXPECT_EQ(sent[4].Tempo, 100u);
    EXPECT_EQ(state.link.params().Command, kUpdate);
    EXPECT_EQ(state.drums.DrumPan[60], 20);
}

// A file that ends early stores what it holds and nothing past its end: what beatlink is
// told of any cut file is the start of what it is told of the whole file, and the program's
// state stays in range.
TEST_F(MateFileTest, FileCutAnywhereStoresOnlyWhatItHolds) {
    const Bytes rich = RichMateFile();
    read(rich);
    const std::vector<std::string> whole = rig.engine.summary();
    for (size_t length = 0; length < rich.size(); ++length) {
        SCOPED_TRACE(length);
        testing::MateRig<RecordingEngine> cut;
        const MateReadResult result =
            ReadMateFile(std::span(rich).first(length), cut.state, cut.drums, cut.view);
        EXPECT_FALSE(result.complete);
        const std::vector<std::string> sent = cut.engine.summary();
        ASSERT_LE(sent.size(), whole.size());
        EXPECT_TRUE(std::equal(sent.begin(), sent.end(), whole.begin()));
        EXPECT_EQ(MateStateFault(cut.state, false), "");
    }
}

TEST_F(MateFileTest, CutFileKeepsWhatComesAfterItsEnd) {
    // A hit without its velocity, and nothing else.
    EXPECT_FALSE(read({1, 11}).complete);
    EXPECT_EQ(state.drums.DrumGrid[1][11], 0);
    EXPECT_TRUE(rig.engine.calls.empty());

    // Up to the time signature: the bar count and the tempo stay.
    EXPECT_FALSE(read({0, 255, 254, 1}).complete);
    EXPECT_EQ(state.drums.TimeSig, 1);
    EXPECT_EQ(state.drums.DrumBars, 1);
    EXPECT_EQ(state.link.params().Tempo, 120u);

    // Into the parts table, short of part 0's channel: the through channel is not read.
    Bytes parts = EmptyMateFile();
    parts.resize(16);
    EXPECT_FALSE(read(parts).throughChannelRead);
    parts = EmptyMateFile();
    parts.resize(17);
    EXPECT_TRUE(read(parts).throughChannelRead);
}

TEST_F(MateFileTest, PanEntriesBeyondTheTableAreIgnored) {
    read({0, 255, 99, 10, 100, 20, 200, 30, 253, 40, 254});
    std::array<int32_t, 100> pans;
    pans.fill(64);
    pans[99] = 10;
    EXPECT_EQ(state.drums.DrumPan, pans);
    int pansSent = 0;
    for (const EngineCall& call : rig.engine.calls) {
        if (call.kind == EngineCall::kParams && call.params.Command == kDrumPan) {
            ++pansSent;
            EXPECT_EQ(call.params.Column, 99);
        }
    }
    EXPECT_EQ(pansSent, 1);
}

// Fields read as one byte that reach a control or the MIDI output: the auto-notes count
// outside 1..3 reads as 3; the others land on the nearest end of their range.
TEST_F(MateFileTest, OutOfRangeSettingsAreBroughtIntoRange) {
    struct Case {
        size_t at;  // byte index in the empty file
        uint8_t byte;
        std::function<int32_t(const ProgramState&)> field;
        int32_t expected;
    };
    const std::vector<Case> cases{
        {30, 0, [](auto& s) { return s.live.AutoVoices; }, 3},
        {30, 1, [](auto& s) { return s.live.AutoVoices; }, 1},
        {30, 3, [](auto& s) { return s.live.AutoVoices; }, 3},
        {30, 4, [](auto& s) { return s.live.AutoVoices; }, 3},
        {30, 255, [](auto& s) { return s.live.AutoVoices; }, 3},
        {31, 0, [](auto& s) { return s.live.Damp; }, -1},
        {31, 128, [](auto& s) { return s.live.Damp; }, 1},
        {5, 0, [](auto& s) { return static_cast<int32_t>(s.link.params().Tempo); }, 20},
        {5, 255, [](auto& s) { return static_cast<int32_t>(s.link.params().Tempo); }, 250},
        {6, 5, [](auto& s) { return s.live.CurrentOctave; }, 2},
        {6, 200, [](auto& s) { return s.live.CurrentOctave; }, -2},
        {7, 37, [](auto& s) { return s.combo.OctaveBase[0]; }, 36},
        {8, 66, [](auto& s) { return s.combo.OctaveBase[1]; }, 72},
        {9, 127, [](auto& s) { return s.combo.OctaveBase[2]; }, 84},
        {10, 251, [](auto& s) { return s.combo.OctaveBase[3]; }, 36},
        {12, 90, [](auto& s) { return s.live.SplitPoint; }, 84},
        {12, 10, [](auto& s) { return s.live.SplitPoint; }, 48},
        {13, 200, [](auto& s) { return s.input.ThroughProgram; }, 0},
        {16, 200, [](auto& s) { return s.combo.ComboChannels[0]; }, 15},
        {20, 200, [](auto& s) { return s.combo.ComboPans[1]; }, 127},
        {21, 250, [](auto& s) { return s.combo.ComboPrograms[2]; }, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "byte " << c.at << " = " << int{c.byte});
        testing::MateRig<RecordingEngine> fresh;
        Bytes file = EmptyMateFile();
        file[c.at] = c.byte;
        EXPECT_TRUE(ReadMateFile(file, fresh.state, fresh.drums, fresh.view).complete);
        EXPECT_EQ(c.field(fresh.state), c.expected);
    }

    // A combo volume beyond 127 plays as 127.
    Bytes cell = EmptyMateFile();
    cell.insert(cell.begin() + 14, {7, 1, 200});
    read(cell);
    EXPECT_EQ(state.combo.ComboVolumes[7], 127);
}

// Random files and files changed here and there: none leaves a value out of its range, and
// what is saved after reading one reads back to the same file.
TEST_F(MateFileTest, DamagedFilesReadSafelyAndSaveStably) {
    std::mt19937 random(20240613);
    const Bytes rich = RichMateFile();
    for (int round = 0; round < 400; ++round) {
        Bytes file = rich;
        if (round % 4 == 0) {
            file.resize(random() % 200);
            for (uint8_t& b : file) b = static_cast<uint8_t>(random());
        } else {
            for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
                file[random() % file.size()] = static_cast<uint8_t>(random());
            }
        }
        SCOPED_TRACE(round);
        testing::MateRig<RecordingEngine> first;
        ReadMateFile(file, first.state, first.drums, first.view);
        ASSERT_EQ(MateStateFault(first.state, false), "");
        const Bytes saved = WriteMateFile(first.state).bytes;
        testing::MateRig<RecordingEngine> second;
        EXPECT_TRUE(ReadMateFile(saved, second.state, second.drums, second.view).complete);
        EXPECT_EQ(WriteMateFile(second.state).bytes, saved);
    }
}

}  // namespace
}  // namespace tunemate
