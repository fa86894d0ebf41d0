// The game as the window runs it: clicks with the disturbances the real game
// shows (a dropped click, a rearranged board, a removed pair that lingers)
// and the log lines they make.
#include <gtest/gtest.h>

#include "game/deal.h"
#include "game/table.h"

namespace practice {
namespace {

class FakeClock final : public Clock {
public:
    double elapsedMs() const override { return now; }
    double now = 0;
};

class LinesLog final : public LogSink {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

Point clickPoint(Cell c) { return {31 * c.x - 2, 34 * c.y + 163}; }

// Type 1 at (1, 1) and (3, 1) with type 2 between them, its twin at (19, 11).
Grid smallBoard() {
    Grid grid;
    grid.set({1, 1}, 1);
    grid.set({2, 1}, 2);
    grid.set({3, 1}, 1);
    grid.set({19, 11}, 2);
    return grid;
}

Disturbances dropping(int click) {
    Disturbances d;
    d.dropClick = click;
    return d;
}

Disturbances shufflingAfter(int pairs, std::uint64_t seed) {
    Disturbances d;
    d.shuffleAfter = pairs;
    d.shuffleSeed = seed;
    return d;
}

Disturbances delayingRemoval(int ms) {
    Disturbances d;
    d.removeDelayMs = ms;
    return d;
}

class TableTest : public ::testing::Test {
protected:
    Table makeTable(const Grid& grid, const Disturbances& disturbances) { return Table(Game(grid, Edge::Inside), disturbances, log, clock); }

    FakeClock clock;
    LinesLog log;
};

TEST_F(TableTest, WithoutDisturbancesLogsEveryClickAndTheClearing) {
    Table table = makeTable(smallBoard(), {});
    clock.now = 5;
    EXPECT_FALSE(table.click(clickPoint({1, 1})).empty());
    EXPECT_TRUE(table.click({700, 100}).empty());  // a miss changes nothing
    EXPECT_FALSE(table.click(clickPoint({3, 1})).empty());
    table.click(clickPoint({2, 1}));
    EXPECT_FALSE(table.finished());
    clock.now = 7.5;
    EXPECT_FALSE(table.click(clickPoint({19, 11})).empty());
    EXPECT_TRUE(table.finished());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"5.000 click 29 197 1 1 select", "5.000 click 700 100 - - miss",
                                                   "5.000 click 91 197 3 1 remove", "5.000 click 60 197 2 1 select",
                                                   "7.500 click 587 537 19 11 remove", "7.500 cleared"}));
    EXPECT_FALSE(table.nextVanishMs());
}

TEST_F(TableTest, DropsExactlyTheKthLeftClickCountingMisses) {
    Table table = makeTable(smallBoard(), dropping(3));
    table.click({5, 5});                 // 1: a miss still counts
    table.click(clickPoint({1, 1}));     // 2: select
    EXPECT_TRUE(table.click(clickPoint({3, 1})).empty());  // 3: dropped, the pair stays
    EXPECT_EQ(table.game().selected(), Cell(1, 1));
    EXPECT_EQ(table.game().grid().at({3, 1}), 1);
    table.click(clickPoint({3, 1}));     // 4: removes
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0.000 click 5 5 - - miss", "0.000 click 29 197 1 1 select", "0.000 drop 91 197",
                                                   "0.000 click 91 197 3 1 remove"}));
}

TEST_F(TableTest, RearrangesTheRemainingTilesRightAfterTheNthPairOnly) {
    const Deal deal = dealBoard(3, 104, 35);
    Table table = makeTable(deal.grid, shufflingAfter(2, 3));
    // The last placed pairs are the first removable ones.
    auto removeNextPair = [&, next = deal.placed.size()]() mutable {
        const Pair& pair = deal.placed[--next];
        table.click(clickPoint(pair.a));
        return !table.click(clickPoint(pair.b)).empty();
    };
    removeNextPair();
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find(" remove"), std::string::npos) << log.lines[1];
    Grid expected = table.game().grid();
    expected.set(deal.placed[102].a, 0);
    expected.set(deal.placed[102].b, 0);
    EXPECT_TRUE(removeNextPair());
    ASSERT_EQ(log.lines.size(), 5u);
    EXPECT_NE(log.lines[3].find(" remove"), std::string::npos) << log.lines[3];
    EXPECT_EQ(log.lines[4], "0.000 shuffle");
    EXPECT_NE(table.game().grid(), expected);
    EXPECT_EQ(table.game().grid().tileCount(), expected.tileCount());
    EXPECT_FALSE(table.game().selected());
    removeNextPair();  // two more clicks, whatever they do now: no second shuffle
    EXPECT_EQ(log.lines.size(), 7u);
}

TEST_F(TableTest, TheShuffleSeedMakesTheRunRepeatable) {
    const Grid board = dealBoard(9, 104, 35).grid;
    const Pair last = dealBoard(9, 104, 35).placed.back();
    auto afterShuffle = [&](std::uint64_t seed) {
        Table table = makeTable(board, shufflingAfter(1, seed));
        table.click(clickPoint(last.a));
        table.click(clickPoint(last.b));
        return table.game().grid();
    };
    EXPECT_EQ(afterShuffle(9), afterShuffle(9));
    EXPECT_NE(afterShuffle(9), afterShuffle(10));
}

TEST_F(TableTest, NoShuffleWhenTheNthPairClearsTheBoard) {
    Grid grid;
    grid.set({4, 4}, 6);
    grid.set({4, 9}, 6);
    Table table = makeTable(grid, shufflingAfter(1, 0));
    table.click(clickPoint({4, 4}));
    table.click(clickPoint({4, 9}));
    EXPECT_EQ(log.lines.back(), "0.000 cleared");
    EXPECT_TRUE(table.finished());
}

TEST_F(TableTest, ARemovedPairLingersUnclickableThenVanishesOnTime) {
    Table table = makeTable(smallBoard(), delayingRemoval(250));
    clock.now = 100;
    table.click(clickPoint({1, 1}));
    EXPECT_FALSE(table.click(clickPoint({3, 1})).empty());
    ASSERT_EQ(table.scene().fading.size(), 1u);
    const FadingPair& fading = table.scene().fading[0];
    EXPECT_EQ(fading.a, Cell(1, 1));
    EXPECT_EQ(fading.b, Cell(3, 1));
    EXPECT_EQ(fading.type, 1);
    EXPECT_EQ(fading.path.size(), 4u);  // round (2, 1) through row 2
    EXPECT_EQ(table.nextVanishMs(), 350.0);
    EXPECT_TRUE(table.game().grid().isEmpty({1, 1}));  // removed for the rules already

    clock.now = 200;
    EXPECT_TRUE(table.click(clickPoint({1, 1})).empty());  // nothing happens on the lingering tiles
    EXPECT_TRUE(table.click(clickPoint({3, 1})).empty());
    EXPECT_EQ(log.lines.back(), "200.000 click 91 197 3 1 miss");
    EXPECT_FALSE(table.game().selected());

    clock.now = 349.9;
    EXPECT_TRUE(table.vanishDue().empty());
    clock.now = 350;
    EXPECT_FALSE(table.vanishDue().empty());
    EXPECT_TRUE(table.scene().fading.empty());
    EXPECT_FALSE(table.nextVanishMs());
}

TEST_F(TableTest, TheBoardIsFinishedOnlyWhenTheLastPairHasVanished) {
    Table table = makeTable(smallBoard(), delayingRemoval(100));
    table.click(clickPoint({1, 1}));
    table.click(clickPoint({3, 1}));
    clock.now = 50;
    table.click(clickPoint({2, 1}));
    table.click(clickPoint({19, 11}));
    EXPECT_EQ(log.lines.back(), "50.000 cleared");  // the rules say cleared at once
    EXPECT_FALSE(table.finished());
    EXPECT_EQ(table.nextVanishMs(), 100.0);
    clock.now = 100;
    EXPECT_FALSE(table.vanishDue().empty());
    EXPECT_FALSE(table.finished());
    EXPECT_EQ(table.nextVanishMs(), 150.0);
    clock.now = 150;
    table.vanishDue();
    EXPECT_TRUE(table.finished());
}

}  // namespace
}  // namespace practice
