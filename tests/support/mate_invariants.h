// What an opened Mate file may leave in the program, whatever its bytes: every value within
// the range of what uses it. Shared by the tests and the fuzzer.
#pragma once

#include <string>

#include "core/program_state.h"

namespace tunemate::testing {

// The first value out of its range, named; empty when all hold. `opened`: the whole Open
// ran, which also brings the bar count and the time signature into their ranges.
inline std::string MateStateFault(const ProgramState& s, bool opened) {
    auto out = [](int32_t v, int32_t lo, int32_t hi) { return v < lo || v > hi; };
    for (int32_t pan : s.drums.DrumPan) {
        if (out(pan, 0, 127)) return "drum pan " + std::to_string(pan);
    }
    for (const auto& row : s.drums.DrumGrid) {
        for (int32_t cell : row) {
            if (out(cell, 0, 254)) return "drum cell " + std::to_string(cell);
        }
    }
    if (opened && out(s.drums.DrumBars, 1, 8)) return "bars " + std::to_string(s.drums.DrumBars);
    if (opened && s.drums.TimeSig != 1 && s.drums.TimeSig != -1) return "time signature";
    if (out(static_cast<int32_t>(s.link.params().Tempo), 20, 250)) return "tempo";
    if (out(s.live.CurrentOctave, -2, 2)) return "through octave";
    if (opened && s.live.ThroughTranspose != 12 * s.live.CurrentOctave) return "transpose";
    for (int part = 0; part < 4; ++part) {
        const int32_t base = s.combo.OctaveBase[part];
        if (out(base, 36, 84) || base % 12 != 0) return "octave base " + std::to_string(base);
    }
    if (out(s.live.SplitPoint, 48, 84)) return "split point";
    if (out(s.input.ThroughProgram, 0, 127)) return "through program";
    if (out(s.input.ThroughChannel, 0, 15)) return "through channel";
    for (int part = 0; part <= 4; ++part) {
        if (out(s.combo.ComboPrograms[part], 0, 128))
            return "program of part " + std::to_string(part);
        if (out(s.combo.ComboChannels[part], 0, 15))
            return "channel of part " + std::to_string(part);
        if (out(s.combo.ComboPans[part], 0, 127)) return "pan of part " + std::to_string(part);
    }
    for (int32_t cell : s.combo.ComboCells) {
        if (out(cell, 0, 255)) return "combo cell";
    }
    for (int32_t volume : s.combo.ComboVolumes) {
        if (out(volume, 0, 127)) return "combo volume";
    }
    if (out(s.live.AutoVoices, 1, 3)) return "auto notes";
    if (s.live.Damp != 1 && s.live.Damp != -1) return "damp";
    return {};
}

}  // namespace tunemate::testing
