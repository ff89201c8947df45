/*
 * Maps each General MIDI program number to a short name of at most eight characters for narrow
 * displays, with a lookup that checks its argument. Entry n of the table is program n, and the
 * comments mark each row of eight. Some names are padded with inner blanks to fill all eight
 * characters.
 */
#include "core/gm_short_names.h"

namespace tunemate {

// clang-format off
const std::array<std::string_view, kGmProgramCount> kGmShortNames = {
    // 0..7
    "GrandPno", "BritePno", "El.Grand", "HnkyTonk", "ElPiano1", "ElPiano2", "Harpsich", "Clavi.",
    // 8..15
    "Celesta", "Glocken", "MusicBox", "Vibes", "Marimba", "Xylophon", "TubulBel", "Dulcimer",
    // 16..23
    "DrawOrgn", "PercOrgn", "RockOrgn", "ChrcOrgn", "ReedOrgn", "Acordion", "Harmnica", "TangoAcd",
    // 24..31
    "NylonGtr", "SteelGtr", "Jazz Gtr", "CleanGtr", "Mute Gtr", "Ovrdrive", "Distortd", "Harmnics",
    // 32..39
    "WoodBass", "FngrBass", "PickBass", "Fretless", "SlapBas1", "SlapBas2", "SynBass1", "SynBass2",
    // 40..47
    "Violin", "Viola", "Cello", "Contra", "TremStrg", "Pizzicto", "Harp", "Timpani",
    // 48..55
    "Ensmble1", "Ensmble2", "SynStrg1", "SynStrg2", "AahChoir", "OohChoir", "SynChoir", "Orch Hit",
    // 56..63
    "Trumpet", "Trombone", "Tuba", "MuteTrum", "FrenchHr", "BrasSect", "SynBras1", "SynBras2",
    // 64..71
    "SprnoSax", "Alto Sax", "TenorSax", "Bari Sax", "Oboe", "EnglHorn", "Bassoon", "Clarinet",
    // 72..79
    "Piccolo", "Flute", "Recorder", "PanFlute", "Bottle", "Shakhchi", "Whistle", "Ocarina",
    // 80..87
    "SquareLd", "Saw   Ld", "CaliopLd", "Chiff Ld", "CharanLd", "Voice Ld", "Fifth Ld", "Bass &Ld",
    // 88..95
    "NewAgePd", "Warm  Pd", "PolySyPd", "Choir Pd", "Bowed Pd", "Metal Pd", "Halo  Pd", "Sweep Pd",
    // 96..103
    "Rain", "SoundTrk", "Crystal", "Atmosphr", "Bright", "Goblin", "Echoes", "SciFi",
    // 104..111
    "Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Bagpipe", "Fiddle", "Shanai",
    // 112..119
    "TnklBell", "Agogo", "Stl Drum", "WoodBlok", "TaikoDrm", "MelodTom", "SynthTom", "RevCymbl",
    // 120..127
    "FretNoiz", "BrthNoiz", "Seashore", "Tweet", "Telphone", "Helicptr", "Applause", "Gunshot",
};
// clang-format on

std::string_view GmShortName(int program) {
    // A negative program or one past the table gives an empty view instead of reading outside the
    // array. Every name in the table is non-empty, so a caller can tell the two cases apart. For
    // example, 56 gives "Trumpet" and 128 gives the empty view.
    if (program < 0 || program >= kGmProgramCount) return {};
    // The cast cannot wrap, because the check above has already ruled out negative values.
    return kGmShortNames[static_cast<size_t>(program)];
}

}  // namespace tunemate
