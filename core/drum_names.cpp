/*
 * Defines the two name tables of the percussion sounds. DrumNames lists them in drum-index order,
 * and DrumTabCaptions is a copy of it with a single entry replaced, so the tabs and the grid rows
 * differ only there.
 */
#include "core/drum_names.h"

namespace tunemate {

// Position d names the sound on General MIDI key 27 + d. For example, "High Q" at index 0 is key
// 27, "Accoustic Bass Drum" at 9 is key 36, and "Acoustic Snare" at 11 is key 38. The spellings
// are what the screens show, so changing a name here changes the captions everywhere this table is
// read. Inserting or removing an entry shifts every later name onto the wrong key.
const std::array<std::string_view, kDrumCount> DrumNames{"High Q",          "Slap",
                                                         "Soratoh 1",       "Soratoh 2",
                                                         "Sticks",          "Square Click",
                                                         "Metronome Click", "Metronome Bell",
                                                         "Kick Drum 2",     "Accoustic Bass Drum",
                                                         "Side Stick",      "Acoustic Snare",
                                                         "Hand Clap",       "Electric Snare",
                                                         "Low Floor Tom",   "Closed High-Hat",
                                                         "High Floor Tom",  "Pedal High Hat",
                                                         "Low Tom",         "Open High Hat",
                                                         "Low-Mid Tom",     "High-Mid Tom",
                                                         "Crash Cymbal 1",  "High Tom",
                                                         "Ride Cymbal 1",   "Chinese Cymbal",
                                                         "Ride Bell",       "Tambourine",
                                                         "Splash Cymbal",   "Cowbell",
                                                         "Crash Cymbal 2",  "Vibraslap",
                                                         "Ride Cymbal 2",   "High Bongo",
                                                         "Low Bongo",       "Mute High Conga",
                                                         "Open High Conga", "Low Conga",
                                                         "High Timbale",    "Low Timbale",
                                                         "High Agogo",      "Low Agogo",
                                                         "Cabasa",          "Maracas",
                                                         "Short Whistle",   "Long Whistle",
                                                         "Short Guiro",     "Long Guiro",
                                                         "Claves",          "High Wood Block",
                                                         "Low Wood Block",  "Mute Cuica",
                                                         "Open Cuica",      "Mute Triangle",
                                                         "Open Triangle",   "Shaker",
                                                         "Jingle Bell",     "Bell Tree",
                                                         "Castanets",       "Mute Surdo",
                                                         "Open Surdo"};

// The tab of drum 9 has always read "Base"; the grid row says "Bass".
const std::array<std::string_view, kDrumCount> DrumTabCaptions = [] {
    // This works only because DrumNames is defined above in this same file: within one translation
    // unit, namespace-scope objects are initialized in definition order. The lambda runs once, at
    // static initialization, and copies all the names before the one change.
    std::array<std::string_view, kDrumCount> captions = DrumNames;
    // Index 9 is key 36. Only the tab's caption changes; the grid row keeps DrumNames' "Accoustic
    // Bass Drum". Any other index here would rename a different sound's tab.
    captions[9] = "Accoustic Base Drum";
    return captions;
}();

}  // namespace tunemate
