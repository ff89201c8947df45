#include "drums/change_drum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/drum_names.h"

namespace tunemate {
namespace {

// A name as the two lists may spell it: without trailing blanks, hyphens as blanks.
std::string Plain(std::string_view name) {
    std::string out(name);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    std::replace(out.begin(), out.end(), '-', ' ');
    return out;
}

TEST(DrumListItems, EachItemNamesTheSoundOfItsKey) {
    ASSERT_EQ(DrumItems.size(), 62u);
    EXPECT_EQ(DrumItems[0], "");
    EXPECT_EQ(DrumItemNote(0), 0);
    // The trailing blanks belong to the items.
    EXPECT_EQ(DrumItems[2], "Acoustic Snare ");
    EXPECT_EQ(DrumItems[23], "Kick Drum 2");
    EXPECT_EQ(DrumItems[61], "Vibraslap");

    std::vector<int> keys;
    for (int item = 1; item < kDrumItemCount; ++item) {
        const int key = DrumItemNote(item);
        ASSERT_GE(key, kFirstDrumKey) << item;
        ASSERT_LT(key, kFirstDrumKey + kDrumCount) << item;
        EXPECT_EQ(Plain(DrumItems[item]), Plain(DrumNames[key - kFirstDrumKey])) << item;
        keys.push_back(key);
    }
    // Every sound once, in alphabetical order.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    EXPECT_TRUE(std::is_sorted(DrumItems.begin() + 1, DrumItems.end()));

    for (int outside : {-1, 62, 1000}) EXPECT_EQ(DrumItemNote(outside), 0) << outside;
}

}  // namespace
}  // namespace tunemate
