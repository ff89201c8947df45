/*
 * Checks the byte-level helpers. PackShortMessage takes exactly one complete channel message and
 * packs it with the status in the low byte, then the first data byte, then the second: {0x90, 60,
 * 100} becomes 0x643C90. Any other input is refused and the output is left untouched.
 * MidiStreamParser is fed raw pieces as they arrive and calls back once for each complete channel
 * message, carrying running status and partial messages from one piece to the next. It skips
 * system exclusive data and real-time bytes. GmShortName must give a non-empty name of at most
 * eight characters for every General MIDI program, and an empty string outside that range.
 */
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
        // A sentinel value: a refusal that wrote anything to the output would change it and fail
        // the check.
        uint32_t packed = 0xDEADBEEF;
        EXPECT_EQ(PackShortMessage(c.bytes.data(), c.bytes.size(), packed), c.taken);
        if (c.taken)
            EXPECT_EQ(packed, c.packed);
        else
            EXPECT_EQ(packed, 0xDEADBEEF);
    }
}

struct StreamCase {
    const char* name;
    std::vector<std::vector<unsigned char>> pieces;  // as they arrive
    std::vector<uint32_t> delivered;
};

TEST(MidiStreamParser, AnyStatusByteEndsASystemExclusiveMessage) {
    // In these cases any status byte ends a sysex and begins a new message: in {0xF0, 1, 2, 0x90,
    // 62, 80} the 0x90 yields 0x503E90. Real-time bytes 0xF8 and 0xFE are skipped, both inside a
    // message and inside a sysex, so after {0xF0, 1, 0xF8, 60, 100} the 60 and 100 are still sysex
    // data. Running status reuses the last channel status, so 64, 0 after 0x90 gives 0x004090, and
    // 0xC0 5 6 gives two program changes. 0xF2 cancels it, so the 62, 80 that follow its data are
    // dropped.
    const std::vector<StreamCase> cases = {
        {"a key", {{0x90, 60, 100}}, {0x643C90}},
        {"sysex cut short, then a key", {{0xF0, 0x01, 0x02}, {0x90, 60, 100}}, {0x643C90}},
        {"sysex cut short and a key in one piece", {{0xF0, 0x01, 0x02, 0x90, 62, 80}}, {0x503E90}},
        {"a whole sysex, then a release",
         {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, {0x80, 60, 64}},
         {0x403C80}},
        {"a sysex in pieces is passed over",
         {{0xF0, 0x01}, {0x02, 0x03}, {0xF7}, {0xC5, 10}},
         {0x0AC5}},
        {"real-time bytes inside a message", {{0x90, 0xF8, 60, 0xFE, 100}}, {0x643C90}},
        {"a real-time byte does not end a sysex", {{0xF0, 0x01, 0xF8, 60, 100}}, {}},
        {"running status", {{0x90, 60, 100, 62, 100, 64, 0}}, {0x643C90, 0x643E90, 0x004090}},
        {"running status across pieces", {{0x90, 60, 100}, {62, 80}}, {0x643C90, 0x503E90}},
        {"one data byte messages run too", {{0xC0, 5, 6}}, {0x05C0, 0x06C0}},
        {"song position cancels running status; its data is not a key",
         {{0x90, 60, 100, 0xF2, 1, 2, 62, 80}},
         {0x643C90}},
        {"song select's data passed over", {{0xF3, 5, 0xC0, 7}}, {0x07C0}},
        {"data bytes with no status", {{60, 100}}, {}},
        {"a key cut short is overtaken by the next", {{0x90, 60}, {0x80, 60, 64}}, {0x403C80}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        MidiStreamParser parser;
        std::vector<uint32_t> delivered;
        for (const auto& piece : c.pieces) {
            // The same parser takes every piece, so a message or running status left open at the
            // end of one piece is continued by the next.
            parser.feed(piece.data(), piece.size(), [&](uint32_t m) { delivered.push_back(m); });
        }
        EXPECT_EQ(delivered, c.delivered);
    }

    MidiStreamParser parser;
    std::vector<uint32_t> delivered;
    auto keep = [&](uint32_t m) { delivered.push_back(m); };
    const unsigned char begun[] = {0x90, 60};
    parser.feed(begun, sizeof begun, keep);
    // The reset drops both the half-built 0x90 60 and its running status. The 100 that follows is
    // then a data byte with no status and is dropped, and only 0x80 60 0 arrives, as 0x003C80.
    parser.reset();
    const unsigned char rest[] = {100, 0x80, 60, 0};
    parser.feed(rest, sizeof rest, keep);
    EXPECT_EQ(delivered, std::vector<uint32_t>{0x003C80}) << "a reset forgets what was begun";
}

TEST(GmShortNames, AllProgramsNamedInEightCharactersAtMost) {
    for (int p = 0; p < kGmProgramCount; ++p) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(GmShortName(p).empty());
        EXPECT_LE(GmShortName(p).size(), 8u);
    }
    // The spaces inside names such as "Saw   Ld" are part of the expected text and are compared
    // exactly.
    const std::vector<std::pair<int, const char*>> known = {
        {0, "GrandPno"},  {1, "BritePno"},  {5, "ElPiano2"},  {10, "MusicBox"},
        {26, "Jazz Gtr"}, {55, "Orch Hit"}, {81, "Saw   Ld"}, {87, "Bass &Ld"},
        {89, "Warm  Pd"}, {96, "Rain"},     {103, "SciFi"},   {127, "Gunshot"},
    };
    for (auto [program, name] : known) EXPECT_EQ(GmShortName(program), name) << program;
    // Just outside both ends of the range, the result is an empty name.
    EXPECT_EQ(GmShortName(-1), "");
    EXPECT_EQ(GmShortName(128), "");
}

}  // namespace
}  // namespace tunemate
