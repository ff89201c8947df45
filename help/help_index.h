// The help topics and their keywords, and the lookup of a keyword by its first letters. Plain
// data and logic: the help window shows what this finds.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tunemate {

// The keywords the program itself asks for.
inline constexpr std::string_view kContentsKeyword = "TUNEMATE";
inline constexpr std::string_view kIntroductionKeyword = "INTRODUCTION";
inline constexpr std::string_view kMainScreenKeyword = "MAIN SCREEN";
inline constexpr std::string_view kDrumTabsKeyword = "DRUM TABS SCREEN";
inline constexpr std::string_view kDrumGridKeyword = "DRUM GRID SCREEN";
inline constexpr std::string_view kDrumListKeyword = "DRUM LIST SCREEN";
inline constexpr std::string_view kComboKeyword = "COMBO SCREEN";
inline constexpr std::string_view kHelpOnHelpKeyword = "HOW TO USE HELP";

// One page of help: its title and its file among the help resources.
struct HelpTopic {
    std::string_view title;
    std::string_view file;  // "main_screen.html"
};

// An index entry: a keyword and the place in a topic it leads to.
struct HelpKeyword {
    std::string_view keyword;
    int topic;                // position in HelpTopics()
    std::string_view anchor;  // a place in the topic, or empty for its top
};

// The topics in the order of the contents.
std::span<const HelpTopic> HelpTopics();
// The index, in alphabetical order of the keywords.
std::span<const HelpKeyword> HelpIndex();

struct HelpLookup {
    // The entries whose keyword begins with what was typed, in index order.
    std::vector<const HelpKeyword*> matches;
    // The entry to open: the one match, or the entry whose keyword is exactly what was typed;
    // null when nothing or several match.
    const HelpKeyword* found = nullptr;
};

// Looks up `typed` by its first letters, letter case and blanks around it aside.
HelpLookup LookUpHelp(std::string_view typed);

// The keyword that F1 looks up on the screen with code `currentScreen`: the screen's own topic,
// the contents for any other code.
std::string_view ScreenHelpKeyword(int8_t currentScreen);

}  // namespace tunemate
