/*
 * Maps drum list items to percussion keys and carries out the list's two actions: turning the drum
 * tabs screen to a sound, or moving the edited sound's whole line and pan onto another sound.
 * ItemChosen records the choice first. SelectDrum and ChangeDrum then turn the item's key into a
 * drum index by subtracting kFirstDrumKey, and make their changes through DrumEditor, so the
 * pattern, beatlink and the screens change together. One table supplies both the names shown and
 * the keys.
 */
#include "drums/change_drum.h"

#include <algorithm>

#include "core/step_numbering.h"

namespace tunemate {

namespace {

// One list entry: the text shown and its percussion key, with 0 marking the empty item.
struct Item {
    std::string_view name;
    int32_t key;
};

// The sounds in alphabetical order after an empty item, each with its percussion key.
constexpr std::array<Item, kDrumItemCount> kItems{{
    {"", 0},
    {"Accoustic Bass Drum", 36},
    {"Acoustic Snare ", 38},
    {"Bell Tree ", 84},
    {"Cabasa ", 69},
    {"Castanets ", 85},
    {"Chinese Cymbal ", 52},
    {"Claves", 75},
    {"Closed High Hat ", 42},
    {"Cowbell ", 56},
    {"Crash Cymbal 1 ", 49},
    {"Crash Cymbal 2 ", 57},
    {"Electric Snare ", 40},
    {"Hand Clap ", 39},
    {"High Agogo ", 67},
    {"High Bongo ", 60},
    {"High Floor Tom ", 43},
    {"High Mid Tom ", 48},
    {"High Q", 27},
    {"High Timbale ", 65},
    {"High Tom ", 50},
    {"High Wood Block ", 76},
    {"Jingle Bell ", 83},
    {"Kick Drum 2", 35},
    {"Long Guiro", 74},
    {"Long Whistle ", 72},
    {"Low Agogo", 68},
    {"Low Bongo", 61},
    {"Low Conga", 64},
    {"Low Floor Tom", 41},
    {"Low Mid Tom", 47},
    {"Low Timbale", 66},
    {"Low Tom", 45},
    {"Low Wood Block", 77},
    {"Maracas", 70},
    {"Metronome Bell", 34},
    {"Metronome Click", 33},
    {"Mute Cuica", 78},
    {"Mute High Conga", 62},
    {"Mute Surdo", 86},
    {"Mute Triangle", 80},
    {"Open Cuica", 79},
    {"Open High Conga", 63},
    {"Open High Hat", 46},
    {"Open Surdo", 87},
    {"Open Triangle", 81},
    {"Pedal High Hat", 44},
    {"Ride Bell", 53},
    {"Ride Cymbal 1", 51},
    {"Ride Cymbal 2", 59},
    {"Shaker", 82},
    {"Short Guiro", 73},
    {"Short Whistle", 71},
    {"Side Stick", 37},
    {"Slap", 28},
    {"Soratoh 1", 29},
    {"Soratoh 2", 30},
    {"Splash Cymbal", 55},
    {"Square Click", 32},
    {"Sticks", 31},
    {"Tambourine", 54},
    {"Vibraslap", 58},
}};

std::array<std::string_view, kDrumItemCount> ItemNames() {
    std::array<std::string_view, kDrumItemCount> names;
    std::transform(kItems.begin(), kItems.end(), names.begin(),
                   [](const Item& item) { return item.name; });
    return names;
}

}  // namespace

// Built once at start-up from kItems, so DrumItems[i] and DrumItemNote(i) always describe the same
// sound.
const std::array<std::string_view, kDrumItemCount> DrumItems = ItemNames();

int32_t DrumItemNote(int item) {
    // A selection of -1 lands here and gets 0, just like item 0, so callers need only one test for
    // "no sound".
    if (item < 0 || item >= kDrumItemCount) return 0;
    return kItems[static_cast<size_t>(item)].key;
}

void DrumList::ItemChosen(int item) {
    // Indices outside the list become -1, so selected_ is always -1 or 0..61.
    selected_ = item >= 0 && item < kDrumItemCount ? item : -1;
}

void DrumList::ChooseFirstWhenNone() {
    // An earlier choice is kept. Only when nothing is chosen is item 1 selected and shown in every
    // dialog view.
    if (selected_ >= 0) return;
    selected_ = 1;
    views_.each([](DrumListView& v) { v.showSelectedItem(1); });
}

void DrumList::SelectDrum() {
    // Item 1 has key 36, so it selects drum 36 minus kFirstDrumKey. Key 0 leaves EditDrum and the
    // tab as they are, but the tabs still repaint.
    const int32_t key = DrumItemNote(selected_);
    if (key > 0) {
        const int32_t drum = key - kFirstDrumKey;
        state_.drums.EditDrum = drum;
        editor_.views().selectDrumTab(drum);
    }
    editor_.views().repaintDrumTabs();
}

void DrumList::ChangeDrum() {
    DrumPattern& drums = state_.drums;
    const int32_t from = drums.EditDrum;
    const int32_t key = DrumItemNote(selected_);
    // Every early return comes before any change, so nothing is sent to beatlink.
    if (key == 0 || from < 0 || from >= kDrumCount) return;
    const int32_t to = key - kFirstDrumKey;
    // Onto itself the line would be copied over itself and then erased: nothing to move.
    if (to == from) return;

    drums.EditDrum = to;
    editor_.views().selectDrumTab(to);
    // Step by step the new sound takes the old one's cell, empty cells included, and the
    // old one is emptied.
    for (int32_t step = 0; step < kPatternSteps; ++step) {
        // Within each step the source cell is read before it is cleared. Reversing the two calls
        // would copy an empty cell. Because to differs from from, the clearing never touches the
        // new line.
        editor_.SetDrumCell(step, to, drums.DrumGrid[step][from]);
        editor_.SetDrumCell(step, from, 0);
    }
    // The old pan is read before being centred. It is centred only in the program's copy, while
    // the new sound's pan goes through SetDrumPan, which clamps it to 0..127 and sends one
    // message.
    const int32_t pan = drums.DrumPan[from];
    drums.DrumPan[from] = kCentrePan;
    editor_.SetDrumPan(to, pan);
    // Unlike the bar tools and grid edits, a drum move marks the pattern as changed.
    state_.shell.Modified = true;
    // The tab was selected before the line arrived.
    editor_.views().repaintDrumTabs();
}

}  // namespace tunemate
