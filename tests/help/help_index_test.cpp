// The help keywords: the lookup by first letters, the topic F1 picks for each screen, and the
// Help menu's requests as the viewer receives them.
#include "help/help_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/shell_state.h"
#include "help/help_desk.h"
#include "support/recording_help.h"

namespace tunemate {
namespace {

// Flattens a lookup's matches to their keyword strings, in the order LookUpHelp returned them, so
// that a whole case can be checked with one EXPECT_EQ and printed in full when it fails.
std::vector<std::string> Keywords(const HelpLookup& lookup) {
    std::vector<std::string> out;
    for (const HelpKeyword* entry : lookup.matches) out.emplace_back(entry->keyword);
    return out;
}

// One row of the first-letters table: the text typed, the keyword expected to open, and every
// keyword expected in the match list, in index order.
struct LookupCase {
    const char* typed;
    const char* found;  // the keyword opened, or null when the index comes up
    std::vector<std::string> matches;
};

TEST(HelpLookup, FirstLettersFindOneKeywordOrNoneOrSeveral) {
    const LookupCase cases[] = {
        // One match: the whole keyword, or enough of its first letters.
        {"DRUM TABS SCREEN", "DRUM TABS SCREEN", {"DRUM TABS SCREEN"}},
        {"drum t", "DRUM TABS SCREEN", {"DRUM TABS SCREEN"}},
        {"Combo", "COMBO SCREEN", {"COMBO SCREEN"}},
        {"  intro  ", "INTRODUCTION", {"INTRODUCTION"}},
        {"one-", "ONE-FINGER COMMANDS", {"ONE-FINGER COMMANDS"}},
        // Letter case does not count.
        {"main screen", "MAIN SCREEN", {"MAIN SCREEN"}},
        {"tUnEmAtE", "TUNEMATE", {"TUNEMATE"}},
        // Several: the index, unless one of them is exactly what was typed.
        {"DRUM", nullptr, {"DRUM GRID SCREEN", "DRUM LIST SCREEN", "DRUM TABS SCREEN"}},
        {"midi", nullptr, {"MIDI FILE PLAYER", "MIDI IN", "MIDI OUT"}},
        {"MIDI IN", "MIDI IN", {"MIDI IN"}},
        {"t", nullptr, {"TEMPO", "TEST WITHOUT A KEYBOARD", "THROUGH CHANNEL", "TUNEMATE"}},
        // None: letters that begin no keyword, letters inside a keyword, more than a keyword.
        {"xylophone", nullptr, {}},
        {"SCREEN", nullptr, {}},
        {"TUNEMATE SCREEN", nullptr, {}},
    };
    // The match list is compared in full before the opened entry; `found` is read only after
    // ASSERT_NE, which ends the whole test, not just this case, when it is null.
    for (const LookupCase& c : cases) {
        const HelpLookup lookup = LookUpHelp(c.typed);
        EXPECT_EQ(Keywords(lookup), c.matches) << c.typed;
        if (c.found) {
            ASSERT_NE(lookup.found, nullptr) << c.typed;
            EXPECT_EQ(lookup.found->keyword, c.found) << c.typed;
        } else {
            EXPECT_EQ(lookup.found, nullptr) << c.typed;
        }
    }
}

TEST(HelpLookup, NothingTypedListsTheWholeIndexAndOpensNothing) {
    // Blank input counts as nothing typed: "   " must behave like "", listing every index entry
    // and opening none.
    for (const char* typed : {"", "   "}) {
        const HelpLookup lookup = LookUpHelp(typed);
        EXPECT_EQ(lookup.matches.size(), HelpIndex().size());
        EXPECT_EQ(lookup.found, nullptr);
    }
}

// Every keyword the program asks for opens a page of its own, at its top.
TEST(HelpLookup, TheProgramsKeywordsEachOpenTheirOwnPage) {
    // Each keyword the program itself asks for must open an entry with an empty anchor, meaning
    // the top of its page.
    const std::string_view keywords[] = {kContentsKeyword, kIntroductionKeyword, kMainScreenKeyword,
                                         kDrumTabsKeyword, kDrumGridKeyword,     kDrumListKeyword,
                                         kComboKeyword,    kHelpOnHelpKeyword};
    std::vector<int> topics;
    for (std::string_view keyword : keywords) {
        const HelpLookup lookup = LookUpHelp(keyword);
        ASSERT_NE(lookup.found, nullptr) << keyword;
        EXPECT_TRUE(lookup.found->anchor.empty()) << keyword;
        topics.push_back(lookup.found->topic);
    }
    // Sorting puts equal topics next to each other, so when adjacent_find reaches the end, no two
    // of these keywords share a page.
    std::sort(topics.begin(), topics.end());
    EXPECT_EQ(std::adjacent_find(topics.begin(), topics.end()), topics.end());
}

// A strict less-than between neighbours proves the index is sorted and holds no keyword twice;
// each topic must be a valid position in HelpTopics.
TEST(HelpLookup, TheIndexIsAlphabeticalAndLeadsToPagesThatExist) {
    const auto index = HelpIndex();
    for (size_t i = 0; i < index.size(); ++i) {
        EXPECT_GE(index[i].topic, 0);
        EXPECT_LT(static_cast<size_t>(index[i].topic), HelpTopics().size()) << index[i].keyword;
        if (i > 0) {
            EXPECT_LT(index[i - 1].keyword, index[i].keyword);
        }
    }
}

// Both drum tabs codes lead to the same page; 0, 6, 8 and -1 stand for codes with no screen of
// their own and fall back to TUNEMATE.
TEST(ScreenHelp, EachScreenCodeHasItsTopic) {
    const std::pair<int8_t, std::string_view> cases[] = {
        {kComboScreen, "COMBO SCREEN"},
        {kDrumTabsFromOther, "DRUM TABS SCREEN"},
        {kDrumGridScreen, "DRUM GRID SCREEN"},
        {kDrumListScreen, "DRUM LIST SCREEN"},
        {kMainScreen, "MAIN SCREEN"},
        {kDrumTabsFromMain, "DRUM TABS SCREEN"},
        {0, "TUNEMATE"},
        {6, "TUNEMATE"},
        {8, "TUNEMATE"},
        {-1, "TUNEMATE"},
    };
    for (const auto& [code, keyword] : cases) {
        // int{code} makes a failure print the int8_t code as a number rather than as a character.
        EXPECT_EQ(ScreenHelpKeyword(code), keyword) << int{code};
    }
}

// The viewer comes from the function passed in; each Help menu action adds one line to the
// recording, so the order of the lines checks the order of the clicks.
TEST(HelpDesk, TheMenuAndF1AskTheViewer) {
    ShellState shell;
    testing::RecordingHelp viewer;
    HelpDesk desk(shell, [&viewer] { return &viewer; });

    desk.ContentsClick();
    // CurrentScreen is changed between the two searches, so each search must use the screen shown
    // at the moment of its click.
    shell.CurrentScreen = kDrumTabsFromMain;
    desk.SearchClick();
    shell.CurrentScreen = kDrumGridScreen;
    desk.SearchClick();
    desk.HowtoUseHelp1Click();
    desk.ShowIntroduction();

    EXPECT_EQ(
        viewer.requests,
        (std::vector<std::string>{"lookUp TUNEMATE", "lookUp DRUM TABS SCREEN",
                                  "lookUp DRUM GRID SCREEN", "helpOnHelp", "lookUp INTRODUCTION"}));
}

// Passes as long as no call crashes: the viewer function returns null, and for `empty` no function
// is given at all.
TEST(HelpDesk, WithNoViewerTheRequestsAreDropped) {
    ShellState shell;
    HelpDesk desk(shell, [] { return static_cast<HelpViewer*>(nullptr); });
    desk.ContentsClick();
    desk.SearchClick();
    desk.HowtoUseHelp1Click();
    desk.ShowIntroduction();
    HelpDesk empty(shell, nullptr);
    empty.SearchClick();
}

}  // namespace
}  // namespace tunemate
