// The event log's lines, which end-to-end tests parse.
#include <gtest/gtest.h>

#include "game/log_line.h"

namespace practice {
namespace {

// Times are in seconds with exactly three decimals, rounded: 1234.5678 becomes 1234.568 and
// 99999.0004 becomes 99999.000. Fields are parted by single spaces, which the drivers rely on when
// they search for a word with a space on each side.
TEST(LogLines, HaveTheDocumentedFields) {
    EXPECT_EQ(dealLine(0.0, 104, 35, "7"), "0.000 deal 104 35 7");
    EXPECT_EQ(windowLine(1.5, {100, 80}), "1.500 window 100 80");
    EXPECT_EQ(windowLine(2.0, {-3, -4}), "2.000 window -3 -4");
    EXPECT_EQ(clickLine(1234.5678, {29, 197}, {Cell{1, 1}, Outcome::Select}), "1234.568 click 29 197 1 1 select");
    // The cleared flag leaves no trace in the click line; clearedLine writes a line of its own.
    EXPECT_EQ(clickLine(10, {587, 537}, {Cell{19, 11}, Outcome::Remove, true}), "10.000 click 587 537 19 11 remove");
    // Without a cell both coordinates become dashes, so the outcome stays the same field.
    EXPECT_EQ(clickLine(10, {5, 5}, {std::nullopt, Outcome::Miss}), "10.000 click 5 5 - - miss");
    EXPECT_EQ(clickLine(10, {60, 197}, {Cell{2, 1}, Outcome::Reject}), "10.000 click 60 197 2 1 reject");
    EXPECT_EQ(clickLine(10, {60, 197}, {Cell{2, 1}, Outcome::Deselect}), "10.000 click 60 197 2 1 deselect");
    EXPECT_EQ(clickLine(10, {29, 197}, {std::nullopt, Outcome::Interlude}), "10.000 click 29 197 - - interlude");
    EXPECT_EQ(clearedLine(99999.0004), "99999.000 cleared");
    EXPECT_EQ(shuffleLine(12.25), "12.250 shuffle");
    EXPECT_EQ(dropLine(3, {29, 197}), "3.000 drop 29 197");
    EXPECT_EQ(dropLine(3, {-1, 700}), "3.000 drop -1 700");
    // Both the time and the duration are rounded: 0.81249 gives 0.812.
    EXPECT_EQ(tookLine(40.0626, 0.81249), "40.063 took 0.812");
}

}  // namespace
}  // namespace practice
