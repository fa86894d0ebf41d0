// The game as the window runs it: clicks with the disturbances the real game
// shows (a dropped click, a rearranged board, a removed pair that lingers),
// rounds of boards with a panel between them, and the log lines they make.
#include <gtest/gtest.h>

#include "game/deal.h"
#include "game/rearrange.h"
#include "game/table.h"
#include "table_fakes.h"

namespace practice {
namespace {

using test_support::clickPoint;
using test_support::FakeClock;
using test_support::LinesLog;
using test_support::smallBoard;

// Plays the game through Table with a clock that moves only when a test sets it and a log kept as
// lines. Each click or handleDue call returns the areas to redraw, so an empty result means that
// nothing changed; the tests check this along with the log, the scene, the rules' grid and the
// time of the next due event. Time-driven changes need two steps in order: set the clock, then
// call handleDue. TableTest covers a single board, and TableRounds builds on it with several
// rounds, clearing a dealt board by taking its placements in reverse.
Disturbances dropping(int click) {
    Disturbances d;
    d.dropClick = click;
    return d;
}

// The pairs are counted over the whole run, not for each board. The seed decides the new
// arrangement, which lets a test expect an exact board.
Disturbances shufflingAfter(int pairs, std::uint64_t seed) {
    Disturbances d;
    d.shuffleAfter = pairs;
    d.boardSeed = seed;
    return d;
}

Disturbances delayingRemoval(int ms) {
    Disturbances d;
    d.removeDelayMs = ms;
    return d;
}

class TableTest : public ::testing::Test {
protected:
    // The table works with the fixture's own clock and log, so a test can move the time after
    // making it. Tables made in one test write to the same log.
    Table makeTable(const Grid& grid, const Disturbances& disturbances) {
        return Table(Game(grid, Edge::Inside), disturbances, log, clock);
    }

    // As members of the fixture, the clock and the log outlive the tables that are local to a test
    // body.
    FakeClock clock;
    LinesLog log;
};

TEST_F(TableTest, WithoutDisturbancesLogsEveryClickAndTheClearing) {
    Table table = makeTable(smallBoard(), {});
    clock.now = 5;
    EXPECT_FALSE(table.click(clickPoint({1, 1})).empty());
    EXPECT_TRUE(table.click({700, 100}).empty());  // a miss changes nothing
    EXPECT_FALSE(table.click(clickPoint({3, 1})).empty());
    // With the type 1 pair gone, this tile and its twin at (19, 11) are the whole board, so the
    // next click clears it.
    table.click(clickPoint({2, 1}));
    EXPECT_FALSE(table.finished());
    clock.now = 7.5;
    EXPECT_FALSE(table.click(clickPoint({19, 11})).empty());
    EXPECT_TRUE(table.finished());
    // A line holds the time, the point, the cell and the outcome. Cell (19, 11) is clicked at 31 *
    // 19 - 2 = 587 and 34 * 11 + 163 = 537; a point off the board has dashes for its cell.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"5.000 click 29 197 1 1 select", "5.000 click 700 100 - - miss",
                                                   "5.000 click 91 197 3 1 remove", "5.000 click 60 197 2 1 select",
                                                   "7.500 click 587 537 19 11 remove", "7.500 cleared"}));
    EXPECT_FALSE(table.nextDueMs());
}

TEST_F(TableTest, DropsExactlyTheKthLeftClickCountingMisses) {
    Table table = makeTable(smallBoard(), dropping(3));
    table.click({5, 5});                                   // 1: a miss still counts
    table.click(clickPoint({1, 1}));                       // 2: select
    EXPECT_TRUE(table.click(clickPoint({3, 1})).empty());  // 3: dropped, the pair stays
    // The drop leaves the first tile selected, so repeating only the second click removes the
    // pair.
    EXPECT_EQ(table.game().selected(), (Cell{1, 1}));
    EXPECT_EQ(table.game().grid().at({3, 1}), 1);
    table.click(clickPoint({3, 1}));  // 4: removes
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0.000 click 5 5 - - miss", "0.000 click 29 197 1 1 select",
                                                   "0.000 drop 91 197", "0.000 click 91 197 3 1 remove"}));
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
    // Taken before the second pair goes and with that pair emptied by hand, this is the board as
    // it would be without a shuffle.
    Grid expected = table.game().grid();
    expected.set(deal.placed[102].a, 0);
    expected.set(deal.placed[102].b, 0);
    EXPECT_TRUE(removeNextPair());
    // Two lines from the first pair, then a select, a remove and the shuffle.
    ASSERT_EQ(log.lines.size(), 5u);
    EXPECT_NE(log.lines[3].find(" remove"), std::string::npos) << log.lines[3];
    EXPECT_EQ(log.lines[4], "0.000 shuffle");
    EXPECT_NE(table.game().grid(), expected);
    EXPECT_EQ(table.game().grid().tileCount(), expected.tileCount());
    EXPECT_FALSE(table.game().selected());
    // The cells stay filled after a shuffle but their types may differ, so these clicks need not
    // remove a pair. They add one line each, 5 + 2 = 7, and a second shuffle would add another.
    removeNextPair();  // two more clicks, whatever they do now: no second shuffle
    EXPECT_EQ(log.lines.size(), 7u);
}

TEST_F(TableTest, TheShuffleSeedMakesTheRunRepeatable) {
    const Grid board = dealBoard(9, 104, 35).grid;
    // The pair placed last can be removed first, while all the other tiles are still there.
    const Pair last = dealBoard(9, 104, 35).placed.back();
    // Plays the same first pair on a fresh table each time, so the seed is the only thing that can
    // make the boards differ.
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
    // One pair in one column with nothing between: the pair that is due to bring the shuffle also
    // leaves no tiles to shuffle.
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
    EXPECT_EQ(fading.a, (Cell{1, 1}));
    EXPECT_EQ(fading.b, (Cell{3, 1}));
    EXPECT_EQ(fading.type, 1);
    // The path holds its ends and turns, not every cell it passes: (1, 1), (1, 2), (3, 2) and (3,
    // 1).
    EXPECT_EQ(fading.path.size(), 4u);  // round (2, 1) through row 2
    // Removed at 100 ms with a delay of 250 ms.
    EXPECT_EQ(table.nextDueMs(), 350.0);
    EXPECT_TRUE(table.game().grid().isEmpty({1, 1}));  // removed for the rules already

    clock.now = 200;
    EXPECT_TRUE(table.click(clickPoint({1, 1})).empty());  // nothing happens on the lingering tiles
    EXPECT_TRUE(table.click(clickPoint({3, 1})).empty());
    // The cell is on the board, so the line names it, but the rules already see it as empty and
    // the outcome is a miss.
    EXPECT_EQ(log.lines.back(), "200.000 click 91 197 3 1 miss");
    EXPECT_FALSE(table.game().selected());

    // Just short of 350 nothing may go; at exactly 350 the pair is due.
    clock.now = 349.9;
    EXPECT_TRUE(table.handleDue().empty());
    clock.now = 350;
    EXPECT_FALSE(table.handleDue().empty());
    EXPECT_TRUE(table.scene().fading.empty());
    EXPECT_FALSE(table.nextDueMs());
}

// Each pair keeps its own time: removed at 0 and 50 ms with a delay of 100, they vanish at 100 and
// 150, and nextDueMs gives the earlier one first. The log says cleared as soon as the rules' grid
// is empty, while finished() waits for the last lingering pair.
TEST_F(TableTest, TheBoardIsFinishedOnlyWhenTheLastPairHasVanished) {
    Table table = makeTable(smallBoard(), delayingRemoval(100));
    table.click(clickPoint({1, 1}));
    table.click(clickPoint({3, 1}));
    clock.now = 50;
    table.click(clickPoint({2, 1}));
    table.click(clickPoint({19, 11}));
    EXPECT_EQ(log.lines.back(), "50.000 cleared");  // the rules say cleared at once
    EXPECT_FALSE(table.finished());
    EXPECT_EQ(table.nextDueMs(), 100.0);
    clock.now = 100;
    EXPECT_FALSE(table.handleDue().empty());
    EXPECT_FALSE(table.finished());
    EXPECT_EQ(table.nextDueMs(), 150.0);
    clock.now = 150;
    table.handleDue();
    EXPECT_TRUE(table.finished());
}

// Rounds: a board cleared, a panel for a while (clicks change nothing), the
// next board, and so on to the last.
class TableRounds : public TableTest {
protected:
    // Round r is dealt from this seed plus r - 1, so the rounds use 41, 42 and 43.
    static constexpr std::uint64_t kSeed = 41;
    static constexpr int kPairs = 3;

    Table makeRounds(int rounds, int interludeMs, const Disturbances& disturbances = {}) {
        const Board first = seededBoard(kSeed, kPairs, kPairs);
        // The callback captures the first board by value, because the table goes on asking for
        // boards after this function has returned.
        return Table(Game(first.grid, Edge::Inside), disturbances,
                     {rounds, interludeMs, [first](int r) { return roundBoard(first, r); }}, log, clock);
    }

    // Removes the pairs of round's deal in the reverse order they were placed;
    // returns the areas the last click changed.
    std::vector<Rect> clearRound(Table& table, int round) {
        // The table must be at the start of the round, with its board untouched. The check is an
        // EXPECT because an ASSERT cannot be used in a function that returns a value.
        const Deal deal = dealBoard(kSeed + static_cast<std::uint64_t>(round - 1), kPairs, kPairs);
        EXPECT_EQ(table.game().grid(), deal.grid) << "round " << round;
        std::vector<Rect> changed;
        for (auto pair = deal.placed.rbegin(); pair != deal.placed.rend(); ++pair) {
            table.click(clickPoint(pair->a));
            changed = table.click(clickPoint(pair->b));
        }
        return changed;
    }

    // Copies the lines from this index to the end; the index must not be greater than the number
    // of lines.
    std::vector<std::string> linesFrom(std::size_t first) const {
        return {log.lines.begin() + static_cast<long>(first), log.lines.end()};
    }
};

// Tries every ordered pair of cells and keeps the first match. The isEmpty check matters because
// two empty cells hold equal values and would otherwise count as a pair. Gives nullopt when
// nothing can be joined, as on the empty board behind a panel.
std::optional<Pair> firstRemovablePair(const Grid& grid) {
    std::optional<Pair> found;
    forEachCell([&](Cell a) {
        forEachCell([&](Cell b) {
            if (!found && !(a == b) && !grid.isEmpty(a) && grid.at(a) == grid.at(b) &&
                joinPath(grid, a, b, Edge::Inside))
                found = Pair{a, b};
        });
    });
    return found;
}

// Looks for this exact rectangle; a larger one that contains it does not count.
bool covers(const std::vector<Rect>& areas, Rect area) {
    return std::find(areas.begin(), areas.end(), area) != areas.end();
}

TEST_F(TableRounds, ClearAPanelThatCountsDownThenTheNextSeedToTheLastRound) {
    Table table = makeRounds(3, 1500);
    for (int round = 1; round <= 2; ++round) {
        // The rounds start at 10000 and 20000 ms, well after the panel before them has ended.
        const double start = round * 10000.0;
        clock.now = start;
        EXPECT_TRUE(covers(clearRound(table, round), kPanelArea)) << "the panel shows at the clearing click";
        EXPECT_EQ(log.lines.back(), std::to_string(static_cast<int>(start)) + ".000 cleared");
        // The seconds are rounded up, so 1500 ms shows 2, and 1 once 1000 ms are left, which is
        // 500 ms in. The pairs are those of this board and do not add up over the rounds.
        EXPECT_EQ(table.scene().panel, (Panel{round, 3, kPairs, 2}));
        EXPECT_FALSE(table.finished());
        EXPECT_EQ(table.nextDueMs(), start + 500);

        clock.now = start + 499;
        EXPECT_TRUE(table.handleDue().empty());
        clock.now = start + 500;
        EXPECT_EQ(table.handleDue(), std::vector<Rect>{kPanelArea});
        EXPECT_EQ(table.scene().panel->secondsLeft, 1);
        EXPECT_EQ(table.nextDueMs(), start + 1500);

        clock.now = start + 1499;
        EXPECT_TRUE(table.handleDue().empty());
        ASSERT_TRUE(table.scene().panel);
        clock.now = start + 1500;
        EXPECT_EQ(table.handleDue(), std::vector<Rect>{kPanelArea});
        EXPECT_FALSE(table.scene().panel);
        EXPECT_FALSE(table.nextDueMs());
        EXPECT_EQ(table.round(), round + 1);
        // The deal line gives the pairs, the types and the seed of the new board: after round 1
        // that is 41 + 1 = 42.
        EXPECT_EQ(log.lines.back(),
                  std::to_string(static_cast<int>(start) + 1500) + ".000 deal 3 3 " + std::to_string(kSeed + round));
    }
    // The clock still stands at 21500 from the second deal. No panel follows the last round, so
    // the table is finished with the clearing click.
    clearRound(table, 3);
    EXPECT_EQ(log.lines.back(), "21500.000 cleared");
    EXPECT_FALSE(table.scene().panel);
    EXPECT_FALSE(table.nextDueMs());
    EXPECT_TRUE(table.finished());
}

TEST_F(TableRounds, ClicksDuringThePanelAreLoggedAndChangeNothing) {
    Table table = makeRounds(2, 1500);
    clearRound(table, 1);
    clock.now = 700;
    table.handleDue();  // the countdown at one second
    const std::size_t before = log.lines.size();
    // Two of these points lie on cells, yet all three lines have dashes: while the panel shows, no
    // cell is looked up for the log.
    for (Point p : {clickPoint({1, 1}), clickPoint({19, 11}), Point{5, 5}}) EXPECT_TRUE(table.click(p).empty());
    EXPECT_EQ(linesFrom(before),
              (std::vector<std::string>{"700.000 click 29 197 - - interlude", "700.000 click 587 537 - - interlude",
                                        "700.000 click 5 5 - - interlude"}));
    // The cleared board stays in place until the panel's time is over; the next one is dealt only
    // then.
    EXPECT_EQ(table.game().grid().tileCount(), 0);
    EXPECT_FALSE(table.game().selected());
    EXPECT_EQ(table.scene().panel, (Panel{1, 2, kPairs, 1}));
    clock.now = 1500;
    table.handleDue();
    EXPECT_FALSE(table.game().selected()) << "the new board starts with nothing selected";
    clearRound(table, 2);
    EXPECT_TRUE(table.finished());
}

TEST_F(TableRounds, ALayoutIsPlayedAgainAndNoInterludeDealsAtTheClearingClick) {
    const Board first = layoutBoard(smallBoard(), "small.txt");
    Table table(Game(first.grid, Edge::Inside), {}, {2, 0, [first](int r) { return roundBoard(first, r); }}, log,
                clock);
    for (Cell c : {Cell{1, 1}, Cell{3, 1}, Cell{2, 1}}) table.click(clickPoint(c));
    clock.now = 40;
    // The panel never shows here, but its area is still returned, as the new board has to be
    // drawn.
    EXPECT_TRUE(covers(table.click(clickPoint({19, 11})), kPanelArea));
    // One click makes all three lines, in this order. A layout has its source name where a dealt
    // board has its seed.
    EXPECT_EQ(
        linesFrom(log.lines.size() - 3),
        (std::vector<std::string>{"40.000 click 587 537 19 11 remove", "40.000 cleared", "40.000 deal 2 2 small.txt"}));
    EXPECT_FALSE(table.scene().panel);
    EXPECT_EQ(table.game().grid(), smallBoard());
    EXPECT_EQ(table.round(), 2);
    EXPECT_FALSE(table.finished());
}

TEST_F(TableRounds, WithARemoveDelayThePanelComesOnceTheLastPairHasVanished) {
    Table table = makeRounds(2, 1000, delayingRemoval(200));
    clearRound(table, 1);
    EXPECT_EQ(log.lines.back(), "0.000 cleared");
    EXPECT_FALSE(table.scene().panel);
    EXPECT_EQ(table.nextDueMs(), 200.0);
    clock.now = 100;
    // clearRound goes backwards, so the first placement is the pair removed last, and its tiles
    // are still lingering at 100 ms.
    table.click(clickPoint(dealBoard(kSeed, kPairs, kPairs).placed.front().a));
    EXPECT_EQ(log.lines.back().substr(log.lines.back().size() - 4), "miss") << "the lingering pair, not the panel";
    // The pairs were due at 200 but are handled at 250. The panel starts then, so it ends at 250 +
    // 1000 = 1250 and not at 1200.
    clock.now = 250;
    const auto changed = table.handleDue();
    EXPECT_TRUE(covers(changed, kPanelArea));
    EXPECT_TRUE(table.scene().fading.empty());
    EXPECT_EQ(table.scene().panel, (Panel{1, 2, kPairs, 1}));
    EXPECT_EQ(table.nextDueMs(), 1250.0) << "the panel's time runs from when it shows";
    clock.now = 1250;
    table.handleDue();
    EXPECT_EQ(log.lines.back(), "1250.000 deal 3 3 42");
}

TEST_F(TableRounds, TheShuffleAndTheDroppedClickHappenOnceInTheWholeRun) {
    // Pair 4 of the run, as round 1 has three. Its six clicks also make click 7 the first one
    // after the board is cleared.
    Disturbances d = shufflingAfter(kPairs + 1, kSeed);  // the first pair of round 2
    d.dropClick = 2 * kPairs + 1;                        // the first click during the panel
    Table table = makeRounds(3, 1000, d);
    clearRound(table, 1);
    table.click({5, 5});
    table.click({6, 6});
    EXPECT_EQ(linesFrom(log.lines.size() - 2),
              (std::vector<std::string>{"0.000 drop 5 5", "0.000 click 6 6 - - interlude"}));
    clock.now = 1000;
    table.handleDue();

    const Deal second = dealBoard(kSeed + 1, kPairs, kPairs);
    // Round 2's board without its first removed pair, which is what the shuffle has to work on. It
    // is rearranged with 42, the seed of this round, although the disturbances were given 41.
    Grid expected = second.grid;
    expected.set(second.placed.back().a, 0);
    expected.set(second.placed.back().b, 0);
    table.click(clickPoint(second.placed.back().a));
    table.click(clickPoint(second.placed.back().b));
    EXPECT_EQ(log.lines.back(), "1000.000 shuffle");
    EXPECT_EQ(table.game().grid(), rearrangeTiles(expected, kSeed + 1).grid)
        << "drawn from the seed of the board in play";

    // Whatever the rest of the run does, neither comes again.
    for (int i = 0; i < 40 && !table.finished(); ++i) {
        if (const auto pair = firstRemovablePair(table.game().grid())) {
            table.click(clickPoint(pair->a));
            table.click(clickPoint(pair->b));
        } else {
            clock.now += 1000;
            table.handleDue();
        }
    }
    EXPECT_TRUE(table.finished());
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(), [](const auto& l) { return l.ends_with(" shuffle"); }),
              1);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& l) { return l.find(" drop ") != std::string::npos; }),
              1);
    // Rounds 2 and 3 make one deal line each; the first board is passed in at the start and has
    // none.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& l) { return l.find(" deal ") != std::string::npos; }),
              2);
}

}  // namespace
}  // namespace practice
