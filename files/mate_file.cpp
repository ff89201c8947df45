#include "files/mate_file.h"

#include <algorithm>

#include "core/combo_names.h"
#include "core/step_numbering.h"

namespace tunemate {

namespace {

constexpr int kMinSplitPoint = 48;
constexpr int kMaxSplitPoint = 84;
constexpr int kMinOctave = -2;
constexpr int kMaxOctave = 2;
constexpr int32_t kLowestOctaveBase = 36;  // octave box item 4, "-2"
constexpr int kMaxAutoVoices = 3;
constexpr int kMaxProgramItem = kInstrumentCount;  // item n is program n - 1; 0 is silent
constexpr int kMaxChannel = 15;
constexpr int kMaxData = 127;  // a MIDI data byte: pans, volumes, programs

uint8_t LowByte(int32_t value) {
    return static_cast<uint8_t>(value & 0xFF);
}

// The bar 1..8 that holds a step 0..255 (step 0 is the last position of bar 8).
int BarOfStep(int step) {
    return step == 0 ? kBars : (step + kStepsPerBar - 1) / kStepsPerBar;
}

// The octave base an octave box item shows nearest to `base`: 36, 48, 60, 72 or 84.
int32_t NearestOctaveBase(int32_t base) {
    base = std::clamp(base, kLowestOctaveBase, kHighestOctaveBase);
    const int32_t items = (base - kLowestOctaveBase + 6) / 12;
    return kLowestOctaveBase + items * 12;
}

// The bytes in order; every read says whether there was one.
class ByteCursor {
  public:
    explicit ByteCursor(std::span<const uint8_t> bytes)
        : bytes_(bytes.first(std::min(bytes.size(), kMaxMateFileBytes))) {}
    bool next(uint8_t& byte) {
        if (at_ == bytes_.size()) return false;
        byte = bytes_[at_++];
        return true;
    }
    bool next(int8_t& byte) {
        uint8_t b;
        if (!next(b)) return false;
        byte = static_cast<int8_t>(b);
        return true;
    }

  private:
    std::span<const uint8_t> bytes_;
    std::size_t at_ = 0;
};

bool ReadHits(ByteCursor& in, DrumEditor& drums, MateReadResult& result) {
    for (;;) {
        uint8_t row, column, velocity;
        if (!in.next(row) || !in.next(column)) return false;
        if (row == kEndOfHitsRow && column == kEndOfHitsColumn) return true;
        if (!in.next(velocity)) return false;
        if (velocity == kEndOfHitsVelocity) return true;
        drums.SetDrumCell(row, column, velocity);
        if (column < kDrumCount) result.lastTabDrum = column;
    }
}

bool ReadPans(ByteCursor& in, ProgramState& state, DrumEditor& drums) {
    EngineParams& params = state.link.params();
    params.Value = 0;
    params.Row = 0;
    params.Column = 0;
    for (;;) {
        uint8_t drum, pan;
        if (!in.next(drum)) return false;
        if (drum == kEndOfPans) return true;
        if (!in.next(pan)) return false;
        // DrumPan holds drum indices 0..99; an entry beyond it has nowhere to go.
        if (drum < state.drums.DrumPan.size()) drums.SetDrumPan(drum, pan);
    }
}

// Time signature, bar count and tempo, each told to beatlink as it is read.
bool ReadDrumSettings(ByteCursor& in, ProgramState& state, DrumEditor& drums, MateFileView& view) {
    DrumPattern& pattern = state.drums;
    int8_t timeSig;
    if (!in.next(timeSig)) return false;
    pattern.TimeSig = timeSig;
    // beatlink reads 1 as four-four and 0 as waltz, where the file holds -1 and +1.
    state.link.params().Setting = timeSig < 0 ? 1 : 0;
    state.link.sendCommand(kTimeSignature);
    state.link.params().Setting = 0;

    int8_t bars;
    if (!in.next(bars)) return false;
    pattern.DrumBars = bars;  // brought into 1..8 when the bars are applied

    uint8_t tempo;
    if (!in.next(tempo)) return false;
    // A tempo of 0 would hold the clock: the song would never play.
    drums.SetTempo(tempo);
    view.moveTempoBar(static_cast<int>(state.link.params().Tempo));
    return true;
}

bool ReadLiveSettings(ByteCursor& in, ProgramState& state, MateFileView& view) {
    int8_t octave;
    if (!in.next(octave)) return false;
    state.live.CurrentOctave = std::clamp<int32_t>(octave, kMinOctave, kMaxOctave);
    for (int part = 0; part < kComboParts; ++part) {
        int8_t base;
        if (!in.next(base)) return false;
        state.combo.OctaveBase[part] = NearestOctaveBase(base);
    }
    uint8_t workingBase;
    if (!in.next(workingBase)) return false;
    state.comboStep.WorkingBase = workingBase;
    int8_t split;
    if (!in.next(split)) return false;
    state.live.SplitPoint = std::clamp<int32_t>(split, kMinSplitPoint, kMaxSplitPoint);
    view.showSplitPoint(state.live.SplitPoint);
    int8_t program;
    if (!in.next(program)) return false;
    state.input.ThroughProgram = program < 0 ? 0 : program;
    return true;
}

bool ReadComboCells(ByteCursor& in, ComboPattern& combo) {
    for (;;) {
        uint8_t step, value, volume;
        if (!in.next(step)) return false;
        if (step == kEndOfComboCells) return true;
        if (!in.next(value) || !in.next(volume)) return false;
        combo.WriteCell(step, value, std::min<int32_t>(volume, kMaxData));
    }
}

bool ReadParts(ByteCursor& in, ProgramState& state, MateReadResult& result) {
    ComboPattern& combo = state.combo;
    for (int part = 0; part < kSavedParts; ++part) {
        uint8_t program, channel, pan;
        if (!in.next(program)) return false;
        combo.ComboPrograms[part] = std::min<int32_t>(program, kMaxProgramItem);
        if (!in.next(channel)) return false;
        // A channel beyond 15 would turn the part's notes into other kinds of message.
        combo.ComboChannels[part] = std::min<int32_t>(channel, kMaxChannel);
        if (part == 0) result.throughChannelRead = true;
        if (!in.next(pan)) return false;
        combo.ComboPans[part] = std::min<int32_t>(pan, kMaxData);
    }
    return true;
}

bool ReadVoicesAndDamp(ByteCursor& in, ProgramState& state, MateFileView& view) {
    LiveSettings& live = state.live;
    uint8_t voices;
    if (!in.next(voices)) return false;
    live.AutoVoices = (voices < 1 || voices > kMaxAutoVoices) ? kMaxAutoVoices : voices;
    int8_t negatedDamp;
    if (!in.next(negatedDamp)) return false;
    // The file holds the switch negated; the DAMP button's action negates it back. Any
    // byte but the two the writer makes counts as off.
    live.Damp = -negatedDamp > 0 ? 1 : -1;
    view.showDamp(live.Damp == 1);
    return true;
}

}  // namespace

MateWriteResult WriteMateFile(const ProgramState& state) {
    MateWriteResult result;
    std::vector<uint8_t>& out = result.bytes;
    const DrumPattern& drums = state.drums;
    const ComboPattern& combo = state.combo;
    out.reserve(1024);

    // The bar count is the bar that holds the last hit, at least 1.
    int bars = 1;
    for (int step = 0; step < kPatternSteps; ++step) {
        for (int drum = 0; drum < kSavedDrums; ++drum) {
            const int32_t velocity = drums.DrumGrid[step][drum];
            if (velocity == 0) continue;
            bars = std::max(bars, BarOfStep(step));
            // 0 would read back as no hit and 255 as the end of the hits.
            out.insert(out.end(), {LowByte(step), LowByte(drum),
                                   LowByte(std::clamp<int32_t>(velocity, 1, 254))});
        }
    }
    out.insert(out.end(), {kEndOfHitsRow, kEndOfHitsColumn});

    for (int drum = 0; drum < kSavedDrums; ++drum) {
        if (drums.DrumPan[drum] == kCentrePan) continue;
        out.insert(out.end(), {LowByte(drum), LowByte(drums.DrumPan[drum])});
    }
    out.push_back(kEndOfPans);

    const uint32_t tempo = std::clamp<uint32_t>(state.link.params().Tempo, kMinTempo, kMaxTempo);
    out.insert(out.end(),
               {LowByte(drums.TimeSig), LowByte(bars), LowByte(static_cast<int32_t>(tempo)),
                LowByte(state.live.CurrentOctave)});
    for (int part = 0; part < kComboParts; ++part) out.push_back(LowByte(combo.OctaveBase[part]));
    out.insert(out.end(), {LowByte(state.comboStep.WorkingBase), LowByte(state.live.SplitPoint),
                           LowByte(state.input.ThroughProgram)});

    for (int step = 0; step < kPatternSteps; ++step) {
        if (combo.ComboCells[step] == 0) continue;
        if (step == kUnsavableComboStep) {
            result.droppedComboSteps.push_back(step);
            continue;
        }
        out.insert(out.end(), {LowByte(step), LowByte(combo.ComboCells[step]),
                               LowByte(combo.ComboVolumes[step])});
    }
    out.push_back(kEndOfComboCells);

    for (int part = 0; part < kSavedParts; ++part) {
        out.insert(out.end(), {LowByte(combo.ComboPrograms[part]),
                               LowByte(combo.ComboChannels[part]), LowByte(combo.ComboPans[part])});
    }
    out.push_back(LowByte(state.live.AutoVoices));
    out.push_back(LowByte(-state.live.Damp));
    return result;
}

MateReadResult ReadMateFile(std::span<const uint8_t> bytes, ProgramState& state, DrumEditor& drums,
                            MateFileView& view) {
    MateReadResult result;
    ByteCursor in(bytes);
    result.complete = ReadHits(in, drums, result) && ReadPans(in, state, drums) &&
                      ReadDrumSettings(in, state, drums, view) &&
                      ReadLiveSettings(in, state, view) && ReadComboCells(in, state.combo) &&
                      ReadParts(in, state, result) && ReadVoicesAndDamp(in, state, view);
    return result;
}

}  // namespace tunemate
