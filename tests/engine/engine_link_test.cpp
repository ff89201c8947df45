// The program's side of the link: under command 0 beatlink writes the cell that Row and
// Column name, so a plain update carries the program's stored cell in place of Value, and
// the record keeps the Value that the live keys and the volume bar left in it.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "support/recording_engine.h"

namespace tunemate {
namespace {

using testing::EngineCall;
using testing::RecordingEngine;

class EngineLinkTest : public ::testing::Test {
  protected:
    EngineLinkTest() {
        link.readCellsFrom([this](int row, int column) { return (*grid)[row][column]; });
    }

    const EngineParams& lastSent() const { return engine.calls.back().params; }

    RecordingEngine engine;
    EngineLink link{engine};
    std::unique_ptr<std::array<std::array<int32_t, 256>, 256>> grid =
        std::make_unique<std::array<std::array<int32_t, 256>, 256>>();
};

TEST_F(EngineLinkTest, PlainUpdatesCarryTheStoredCellAndKeepTheRecordsValue) {
    struct Case {
        const char* name;
        uint8_t row;
        int8_t column;
        int32_t stored;  // in the grid at row, column as the library reads it
        int8_t value;    // left in the record by a live key or the volume bar
        int8_t sent;
    };
    const Case cases[] = {
        {"empty cell, live key", 1, 9, 0, 100, 0},
        {"hit, volume bar at 0", 1, 9, 90, 0, 90},
        {"hit, another velocity", 255, 60, 127, 33, 127},
        {"file velocity above 127", 128, 42, 200, 7, static_cast<int8_t>(200)},
        {"drum 200 travels as -56", 17, static_cast<int8_t>(200), 64, 1, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.clear();
        (*grid)[c.row][static_cast<uint8_t>(c.column)] = c.stored;
        link.params().Row = c.row;
        link.params().Column = c.column;
        link.params().Value = c.value;
        link.params().Tempo = 97;
        link.send();
        ASSERT_EQ(engine.calls.size(), 1u);
        EXPECT_EQ(lastSent().Command, kUpdate);
        EXPECT_EQ(lastSent().Value, c.sent);
        EXPECT_EQ(lastSent().Tempo, 97u);
        EXPECT_EQ(lastSent().Reserved, 0);
        EXPECT_EQ(link.params().Value, c.value) << "the record's Value was altered";
    }
}

TEST_F(EngineLinkTest, CommandsAndCellWritesCarryValueAsItIs) {
    (*grid)[3][4] = 50;
    link.params().Row = 3;
    link.params().Column = 4;
    link.params().Value = 11;
    link.sendCommand(kStop);
    EXPECT_EQ(lastSent().Command, kStop);
    EXPECT_EQ(lastSent().Value, 11);
    EXPECT_EQ(link.params().Command, kUpdate);

    (*grid)[300 % 256][5] = 77;
    link.writeCell(300, 5, 77);
    EXPECT_EQ(lastSent().Command, kUpdate);
    EXPECT_EQ(lastSent().Row, 300 % 256);
    EXPECT_EQ(lastSent().Column, 5);
    EXPECT_EQ(lastSent().Value, 77);
    EXPECT_EQ(lastSent().Reserved, 0);
}

TEST(EngineLinkWithoutGrid, ReadsEveryCellAsEmpty) {
    RecordingEngine engine;
    EngineLink link(engine);
    link.params().Value = 99;
    link.send();
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].params.Value, 0);
    EXPECT_EQ(link.params().Value, 99);
}

}  // namespace
}  // namespace tunemate
