/*
 * Holds the fixed contents and index of the help and finds index entries by the first letters
 * typed. LookUpHelp trims the text, keeps every keyword that begins with it, letter case aside,
 * and picks the one entry to open. ScreenHelpKeyword maps a screen code to the keyword that F1
 * looks up.
 */
#include "help/help_index.h"

#include <array>
#include <cctype>

#include "core/shell_state.h"

namespace tunemate {

namespace {

// Positions in kTopics, in the same order, so that index entries can name their page; adding a
// topic means changing both lists together.
enum Topic : int {
    kHowToUseHelpPage,
    kTuneMatePage,
    kIntroductionPage,
    kPlayingPage,
    kMainScreenPage,
    kDrumTabsPage,
    kDrumGridPage,
    kDrumListPage,
    kComboPage,
};

// Page titles and their files in the order of Topic; HelpKeyword::topic indexes this array.
constexpr std::array<HelpTopic, 9> kTopics{{
    {"How to Use Help", "how_to_use_help.html"},
    {"TuneMate", "tunemate.html"},
    {"Introduction", "introduction.html"},
    {"Playing with TuneMate", "playing.html"},
    {"Main Screen", "main_screen.html"},
    {"Drum Tabs Screen", "drum_tabs_screen.html"},
    {"Drum Grid Screen", "drum_grid_screen.html"},
    {"Drum List Screen", "drum_list_screen.html"},
    {"Combo Screen", "combo_screen.html"},
}};

// Alphabetical, as the index lists them.
constexpr std::array<HelpKeyword, 26> kIndex{{
    {"AUTO NOTES", kPlayingPage, "auto-notes"},
    {"BAR COPY AND PASTE", kDrumTabsPage, "bar-tools"},
    {"CHORDS", kPlayingPage, "chords"},
    {"COMBO SCREEN", kComboPage, ""},
    {"DAMP", kComboPage, "melody"},
    {"DRUM GRID SCREEN", kDrumGridPage, ""},
    {"DRUM LIST SCREEN", kDrumListPage, ""},
    {"DRUM TABS SCREEN", kDrumTabsPage, ""},
    {"END OF THE SONG", kPlayingPage, "one-finger"},
    {"HOW TO USE HELP", kHowToUseHelpPage, ""},
    {"INTRODUCTION", kIntroductionPage, ""},
    {"MAIN SCREEN", kMainScreenPage, ""},
    {"MATE FILES", kTuneMatePage, "files"},
    {"MIDI FILE PLAYER", kMainScreenPage, "player"},
    {"MIDI IN", kMainScreenPage, "devices"},
    {"MIDI OUT", kMainScreenPage, "devices"},
    {"ONE-FINGER COMMANDS", kPlayingPage, "one-finger"},
    {"PANIC", kMainScreenPage, "panic"},
    {"PLAYING", kPlayingPage, ""},
    {"SPLIT POINT", kPlayingPage, "split"},
    {"TEMPO", kDrumTabsPage, "tempo"},
    {"TEST WITHOUT A KEYBOARD", kComboPage, "test"},
    {"THROUGH CHANNEL", kComboPage, "melody"},
    {"TUNEMATE", kTuneMatePage, ""},
    {"WAITING", kPlayingPage, "waiting"},
    {"WALTZ", kDrumTabsPage, "tempo"},
}};

std::string_view Trimmed(std::string_view text) {
    // Each byte is tested as unsigned char, since isspace and toupper on a negative char are
    // undefined.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameLetter(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
}

bool BeginsWith(std::string_view keyword, std::string_view typed) {
    // An empty `typed` begins every keyword, so a blank lookup matches all 26 entries and, as no
    // keyword is empty, finds none.
    if (typed.size() > keyword.size()) return false;
    for (size_t i = 0; i < typed.size(); ++i) {
        if (!SameLetter(keyword[i], typed[i])) return false;
    }
    return true;
}

}  // namespace

std::span<const HelpTopic> HelpTopics() {
    return kTopics;
}

std::span<const HelpKeyword> HelpIndex() {
    return kIndex;
}

HelpLookup LookUpHelp(std::string_view typed) {
    typed = Trimmed(typed);
    HelpLookup result;
    for (const HelpKeyword& entry : kIndex) {
        if (!BeginsWith(entry.keyword, typed)) continue;
        result.matches.push_back(&entry);
        // An exact match is chosen even when longer keywords also begin with the text; "MIDI"
        // alone matches three entries and finds none.
        if (entry.keyword.size() == typed.size()) result.found = &entry;
    }
    // A single match opens even when typed only in part: "wal" leaves only WALTZ, while "wa" also
    // matches WAITING.
    if (result.matches.size() == 1) result.found = result.matches.front();
    return result;
}

std::string_view ScreenHelpKeyword(int8_t currentScreen) {
    // Both drum tabs codes, whether the screen was reached from the main screen or from another
    // one, share one topic; any other code falls back to the contents.
    switch (currentScreen) {
        case kComboScreen:
            return kComboKeyword;
        case kDrumTabsFromOther:
        case kDrumTabsFromMain:
            return kDrumTabsKeyword;
        case kDrumGridScreen:
            return kDrumGridKeyword;
        case kDrumListScreen:
            return kDrumListKeyword;
        case kMainScreen:
            return kMainScreenKeyword;
        default:
            return kContentsKeyword;
    }
}

}  // namespace tunemate
