// The Mate file (extension TMT): one complete accompaniment as a byte stream of sparse tables
// closed by end markers, written and read in one pass. Every value is one byte; there is no
// header, no length and no checksum. In order:
//
//   drum hits       3 a hit: step row, drum column, velocity (columns 0..69, rows ascending)
//   end of hits     0, 255
//   drum pans       2 an entry: drum index, pan (only pans other than 64)
//   end of pans     254
//   settings        time signature (signed), bar count, tempo, through octave (signed),
//                   the four parts' octave bases (signed), working base note, split point
//                   (signed), through program
//   combo cells     3 an entry: step, cell value, volume (non-zero cells, steps ascending)
//   end of cells    253
//   parts table     program, channel, pan of part 0 (the through part) to part 4
//   auto notes      the count of harmony voices
//   damp            the damp switch, negated
//
// The reader and the writer work on a byte buffer and the program state; opening and saving
// a file, with its dialogs and questions, is MateFiles (files/mate_files.h).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/program_state.h"
#include "drums/drum_edit.h"

namespace tunemate {

// What the file dialogs list, and the extension they add to a name typed without one.
inline constexpr std::string_view kMateFileFilter = "TUNEMATE   *.TMT|*.TMT";
inline constexpr std::string_view kMateFileExtension = "TMT";

inline constexpr uint8_t kEndOfHitsRow = 0;
inline constexpr uint8_t kEndOfHitsColumn = 255;
inline constexpr uint8_t kEndOfHitsVelocity = 255;
inline constexpr uint8_t kEndOfPans = 254;
inline constexpr uint8_t kEndOfComboCells = 253;
inline constexpr int kSavedDrums = 70;  // drum columns 0..69 are saved
inline constexpr int kSavedParts = 5;   // part 0, the through part, and the four combo parts

// The one combo step the file cannot hold: its number is the end marker of the cells, so an
// entry for it would end the table early and the rest of the file would be misread. Step 253
// is bar 8, position 29.
inline constexpr int32_t kUnsavableComboStep = kEndOfComboCells;

// The longest file the program reads. A file the writer makes is under 60 KB; whatever lies
// beyond this is never read.
inline constexpr std::size_t kMaxMateFileBytes = 1 << 20;

// What the screens show of what a file sets. All calls on the GUI thread; controls moved here
// are moved from code, so their change handlers must not run.
class MateFileView {
  public:
    virtual ~MateFileView() = default;
    // The drum tabs screen's TempoBar to `bpm`.
    virtual void moveTempoBar(int bpm) = 0;
    // The combo screen's Panel6 shows the split point.
    virtual void showSplitPoint(int splitPoint) = 0;
    // The combo screen's DampButton: yellow when damp is on, red when off.
    virtual void showDamp(bool on) = 0;
    // The combo screen's AutoNotes panel shows the count of harmony voices.
    virtual void showAutoVoices(int voices) = 0;
    // PanBar1..PanBar4 of the combo screen: part 1..4 to `position`.
    virtual void showPartPan(int part, int position) = 0;
    // ThruBox selects the through channel 0..15 (items " 1" .. " 16").
    virtual void selectThroughChannel(int channel) = 0;
    // The combo screen's FileNamePanel shows the file's name with its path.
    virtual void showFileName(std::string_view path) = 0;
    // The drum tabs screen selects the tab of drum index 0..60; its change handler repaints.
    virtual void selectDrumTab(int drum) = 0;
};

struct MateWriteResult {
    std::vector<uint8_t> bytes;
    // Combo cells left out because the file cannot hold their step (only ever step 253).
    std::vector<int32_t> droppedComboSteps;
};

// The whole file for the state as it stands. Changes nothing. The bar count it stores is
// the bar that holds the last hit (at least 1), so every hit plays when the file is opened
// again; a hit at step 0, the last position of bar 8, makes it 8.
MateWriteResult WriteMateFile(const ProgramState& state);

struct MateReadResult {
    bool complete = false;            // every section was there, up to the damp byte
    int32_t lastTabDrum = -1;         // drum of the last hit read that has a tab, -1 for none
    bool throughChannelRead = false;  // the parts table held part 0's channel
};

// Reads `bytes` into a program state that Open has emptied, sending beatlink each drum hit and
// pan as it is read, then the time signature and the tempo; the screens are told what the
// file set through `view`. A file that ends early stores nothing past its end. Values outside
// the range of the control that shows them land on its nearest end (a split point of 90 reads
// as 84); an auto-notes count outside 1..3 reads as 3; a pan for a drum index of 100 or more
// is ignored. All on the GUI thread.
MateReadResult ReadMateFile(std::span<const uint8_t> bytes, ProgramState& state, DrumEditor& drums,
                            MateFileView& view);

}  // namespace tunemate
