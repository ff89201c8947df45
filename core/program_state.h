// Everything the program keeps for its whole run, owned by one object that main creates and
// hands to the screens. Tests make a fresh one.
#pragma once

#include "core/shell_state.h"
#include "core/combo_pattern.h"
#include "core/combo_step_state.h"
#include "core/live_settings.h"
#include "core/drum_pattern.h"
#include "core/sequence_state.h"
#include "engine/engine.h"
#include "core/chord_state.h"
#include "core/held_keys.h"
#include "core/live_input_state.h"

namespace tunemate {

struct ProgramState {
    explicit ProgramState(Engine& engine) : link(engine) {
        link.readCellsFrom([this](int row, int column) { return drums.DrumGrid[row][column]; });
    }

    EngineLink link;  // the EngineParams record and the engine
    ShellState shell;
    SequenceState sequence;
    DrumPattern drums;
    DrumGridState drumGrid;
    BarBuffers barBuffers;          // COPY and CLEAR buffers of the drum and combo screens
    DrumBarToolState drumBarTools;  // the drum tabs screen's bar tool flags
    ComboPattern combo;
    ComboScreenState comboScreen;  // the combo screen's tool and bar tool flags
    LiveSettings live;
    LiveInputState input;
    ChordState chord;          // the held chord and the auto notes
    HeldKeys held;             // the keys down and the notes they sound
    ComboStepState comboStep;  // the combo step player
    ChordTestState chordTest;  // the combo screen's test
};

}  // namespace tunemate
