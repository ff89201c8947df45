#include <gtest/gtest.h>

#include <vector>

#include "core/gm_short_names.h"
#include "live/midi_input_device.h"

namespace tunemate {
namespace {

struct PackCase {
    std::vector<unsigned char> bytes;
    bool taken;
    uint32_t packed;
};

TEST(PackShortMessage, TakesChannelMessagesOnly) {
    const std::vector<PackCase> cases = {
        {{0x90, 60, 100}, true, 0x643C90},
        {{0x80, 60, 64}, true, 0x403C80},
        {{0xB3, 64, 127}, true, 0x7F40B3},
        {{0xE5, 0, 64}, true, 0x4000E5},
        {{0xAF, 1, 2}, true, 0x0201AF},
        {{0xC5, 10}, true, 0x0AC5},
        {{0xD0, 70}, true, 0x46D0},
        {{0xF8}, false, 0},                    // clock
        {{0xFE}, false, 0},                    // active sensing
        {{0xF0, 0x7E, 0x7F, 0xF7}, false, 0},  // sysex
        {{0xF2, 1, 2}, false, 0},              // song position
        {{0x3C, 100}, false, 0},               // no status
        {{0x90, 60}, false, 0},                // cut short
        {{0xC0, 1, 2}, false, 0},              // too long
        {{0x90, 0x80, 1}, false, 0},           // data byte above 127
        {{}, false, 0},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        uint32_t packed = 0xDEADBEEF;
        EXPECT_EQ(PackShortMessage(c.bytes.data(), c.bytes.size(), packed), c.taken);
        if (c.taken)
            EXPECT_EQ(packed, c.packed);
        else
            EXPECT_EQ(packed, 0xDEADBEEF);
    }
}

TEST(GmShortNames, AllProgramsNamedInEightCharactersAtMost) {
    for (int p = 0; p < kGmProgramCount; ++p) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(GmShortName(p).empty());
        EXPECT_LE(GmShortName(p).size(), 8u);
    }
    const std::vector<std::pair<int, const char*>> known = {
        {0, "GrandPno"},  {1, "BritePno"},  {5, "ElPiano2"},  {10, "MusicBox"},
        {26, "Jazz Gtr"}, {55, "Orch Hit"}, {81, "Saw   Ld"}, {87, "Bass &Ld"},
        {89, "Warm  Pd"}, {96, "Rain"},     {103, "SciFi"},   {127, "Gunshot"},
    };
    for (auto [program, name] : known) EXPECT_EQ(GmShortName(program), name) << program;
    EXPECT_EQ(GmShortName(-1), "");
    EXPECT_EQ(GmShortName(128), "");
}

}  // namespace
}  // namespace tunemate
