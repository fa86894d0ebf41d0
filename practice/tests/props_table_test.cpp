// The contest's props as the window's game runs them: the board face-down or
// dimmed for a while right after the pairs named, new pairs dropped on it;
// each logged in turn with the clicks, counted over the run's rounds, ended
// with its board, and none of them changing what a click does.
#include <gtest/gtest.h>

#include <sstream>

#include "game/path.h"
#include "game/round_board.h"
#include "game/table.h"
#include "table_fakes.h"

namespace practice {
namespace {

using test_support::clickPoint;
using test_support::FakeClock;
using test_support::LinesLog;

constexpr std::uint64_t kSeed = 41;

// The first pair in row order that the rules would remove, if any.
std::optional<std::pair<Cell, Cell>> removablePair(const Grid& grid) {
    std::optional<std::pair<Cell, Cell>> found;
    forEachCell([&](Cell a) {
        forEachCell([&](Cell b) {
            if (!found && !(a == b) && !grid.isEmpty(a) && grid.at(a) == grid.at(b) &&
                canJoin(grid, a, b, Edge::Inside))
                found = std::pair{a, b};
        });
    });
    return found;
}

// The log's events, one word each ("remove", "facedown", ...): what a
// click did, or the event's name.
std::string events(const std::vector<std::string>& lines) {
    std::string words;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string ms, event, word;
        in >> ms >> event;
        if (event == "click")
            while (in >> word) event = word;  // the outcome, the last field
        if (event == "select") continue;
        words += (words.empty() ? "" : " ") + event;
    }
    return words;
}

struct PropsCase {
    std::string name;
    Disturbances disturbances;
    int pairs = 5;  // dealt each round
    int rounds = 1;
    int interludeMs = 0;  // the panel between rounds
    std::string events;   // the log's, in order
};

void PrintTo(const PropsCase& c, std::ostream* out) { *out << c.name; }

Disturbances faceDown(std::vector<int> after, int ms) {
    Disturbances d;
    d.faceDownAfter = std::move(after);
    d.faceDownMs = ms;
    return d;
}

Disturbances dimmed(std::vector<int> after, int ms) {
    Disturbances d;
    d.dimAfter = std::move(after);
    d.dimMs = ms;
    return d;
}

Disturbances adding(std::vector<int> after, int pairs) {
    Disturbances d;
    d.addAfter = std::move(after);
    d.addPairs = pairs;
    return d;
}

Disturbances everyProp() {
    Disturbances d = faceDown({2}, 150);
    d.dimAfter = {2, 4};
    d.dimMs = 350;
    d.addAfter = {2};
    d.addPairs = 1;
    d.shuffleAfter = 2;
    d.boardSeed = kSeed;
    return d;
}

class Props : public ::testing::TestWithParam<PropsCase> {};

// A player who removes a pair every 100 ms, the game handling what is due
// before each pair.
TEST_P(Props, ComeRightAfterTheirPairAndEndOnTimeOrWithTheBoard) {
    const PropsCase& c = GetParam();
    FakeClock clock;
    LinesLog log;
    const Board first = seededBoard(kSeed, c.pairs, c.pairs);
    Disturbances d = c.disturbances;
    d.boardSeed = kSeed;
    Table table(Game(first.grid, Edge::Inside), d,
                {c.rounds, c.interludeMs, [first](int r) { return roundBoard(first, r); }}, log, clock);
    for (int step = 0; step < 100 && !table.finished(); ++step) {
        clock.now += 100;
        table.handleDue();
        if (const auto pair = removablePair(table.game().grid())) {
            table.click(clickPoint(pair->first));
            table.click(clickPoint(pair->second));
        }
    }
    EXPECT_TRUE(table.finished());
    EXPECT_EQ(events(log.lines), c.events);
    EXPECT_FALSE(table.scene().faceDown);
    EXPECT_EQ(table.scene().brightness, 100);
    EXPECT_FALSE(table.nextDueMs());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Props,
    ::testing::Values(
        PropsCase{"None", {}, 3, 1, 0, "remove remove remove cleared"},
        // Face-down from 200 to 450 ms: the pairs at 300 and 400 are removed meanwhile.
        PropsCase{"FaceDownForAWhile", faceDown({2}, 250), 5, 1, 0,
                  "remove remove facedown remove remove faceup remove cleared"},
        PropsCase{"FaceDownTwiceOneLength", faceDown({1, 3}, 150), 5, 1, 0,
                  "remove facedown remove faceup remove facedown remove faceup remove cleared"},
        PropsCase{"FaceDownUntilTheBoardIsDone", faceDown({4}, 60000), 5, 1, 0,
                  "remove remove remove remove facedown remove cleared faceup"},
        PropsCase{"NoneAfterTheLastPair", faceDown({5}, 1000), 5, 1, 0, "remove remove remove remove remove cleared"},
        PropsCase{"FaceDownForNoTime", faceDown({1}, 0), 2, 1, 0, "remove facedown faceup remove cleared"},
        PropsCase{"DimForAWhile", dimmed({3}, 150), 5, 1, 0, "remove remove remove dim remove undim remove cleared"},
        PropsCase{"DimUntilTheBoardIsDone", dimmed({1}, 60000), 2, 1, 0, "remove dim remove cleared undim"},
        // New pairs are removed before the board is cleared, and count as pairs for later props.
        PropsCase{"AddThree", adding({2}, 3), 3, 1, 0, "remove remove add add add remove remove remove remove cleared"},
        PropsCase{"AddedPairsCountForLaterProps",
                  [] {
                      Disturbances d = adding({1}, 2);
                      d.faceDownAfter = {3};
                      d.faceDownMs = 50;
                      return d;
                  }(),
                  2, 1, 0, "remove add add remove remove facedown faceup remove cleared"},
        // Counted over the run: round 1 holds four pairs with the new one,
        // so pair 5 is the first of round 2.
        PropsCase{
            "CountedOverTheRounds",
            [] {
                Disturbances d = faceDown({5}, 150);
                d.dimAfter = {6};
                d.dimMs = 60000;
                d.addAfter = {2};
                return d;
            }(),
            3, 2, 0,
            "remove remove add remove remove cleared deal remove facedown remove dim faceup remove cleared undim"},
        PropsCase{"EndedBeforeThePanel", dimmed({2}, 60000), 3, 2, 500,
                  "remove remove dim remove cleared undim deal remove remove remove cleared"},
        // The shuffle first, so that the new pair stays removable; then
        // face-down and dim. A dim while dimmed starts its time again.
        PropsCase{"AllAtOnePair", everyProp(), 4, 1, 0,
                  "remove remove shuffle add facedown dim remove faceup remove dim remove cleared undim"}),
    [](const auto& info) { return info.param.name; });

class PropsTable : public ::testing::Test {
protected:
    // Type 1 at (1, 1) and (3, 1) with type 2 between them, its twin at
    // (19, 11); type 3 at (5, 5) and (6, 5).
    static Grid board() {
        Grid grid = test_support::smallBoard();
        grid.set({5, 5}, 3);
        grid.set({6, 5}, 3);
        return grid;
    }

    FakeClock clock;
    LinesLog log;
};

TEST_F(PropsTable, FaceDownTilesTakeClicksAsBeforeAndARemovedPairGoesAtOnce) {
    Disturbances d = faceDown({1}, 1000);
    d.removeDelayMs = 300;
    Table table(Game(board(), Edge::Inside), d, log, clock);
    table.click(clickPoint({5, 5}));
    const auto changed = table.click(clickPoint({6, 5}));
    EXPECT_EQ(log.lines.back(), "0.000 facedown");
    EXPECT_TRUE(table.scene().faceDown);
    EXPECT_TRUE(std::find(changed.begin(), changed.end(), kBoardArea) != changed.end()) << "every tile turns";
    EXPECT_TRUE(table.scene().fading.empty()) << "the pair that turned it goes at once";
    clock.now = 200;
    table.click(clickPoint({1, 1}));
    table.click(clickPoint({2, 1}));
    table.click(clickPoint({1, 1}));
    table.click(clickPoint({3, 1}));
    EXPECT_EQ(events(log.lines), "remove facedown reject reject remove");
    EXPECT_TRUE(table.scene().fading.empty()) << "removed while face-down: drawn empty at once";
    EXPECT_EQ(table.nextDueMs(), 1000.0);
    clock.now = 1000;
    EXPECT_TRUE(table.handleDue() == std::vector<Rect>{kBoardArea});
    EXPECT_EQ(log.lines.back(), "1000.000 faceup");
    EXPECT_FALSE(table.scene().faceDown);
    table.click(clickPoint({2, 1}));
    table.click(clickPoint({19, 11}));
    EXPECT_EQ(table.scene().fading.size(), 1u) << "face up: removals linger again";
}

TEST_F(PropsTable, DimmingRedrawsTheBoardAreaAtItsBrightnessAndKeepsTheSelection) {
    Disturbances d = dimmed({1}, 500);
    d.dimPercent = 45;
    Table table(Game(board(), Edge::Inside), d, log, clock);
    table.click(clickPoint({5, 5}));
    table.click(clickPoint({6, 5}));
    table.click(clickPoint({1, 1}));
    EXPECT_EQ(table.scene().brightness, 45);
    EXPECT_EQ(table.game().selected(), (Cell{1, 1}));
    clock.now = 499;
    EXPECT_TRUE(table.handleDue().empty());
    clock.now = 500;
    EXPECT_TRUE(table.handleDue() == std::vector<Rect>{kBoardArea});
    EXPECT_EQ(table.scene().brightness, 100);
    EXPECT_EQ(table.game().selected(), (Cell{1, 1}));
    EXPECT_EQ(events(log.lines), "remove dim undim");
}

TEST_F(PropsTable, NewPairsAreLoggedDrawnAndCountedOnThePanel) {
    Disturbances d = adding({1}, 2);
    Table table(Game(board(), Edge::Inside), d, {2, 1000, [](int) { return layoutBoard(board(), "small.txt"); }}, log,
                clock);
    table.click(clickPoint({5, 5}));
    const auto changed = table.click(clickPoint({6, 5}));
    ASSERT_EQ(log.lines.size(), 4u);
    for (const std::string& line : {log.lines[2], log.lines[3]}) {
        int ax = 0, ay = 0, bx = 0, by = 0, type = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "0.000 add %d %d %d %d %d", &ax, &ay, &bx, &by, &type), 5) << line;
        EXPECT_EQ(table.game().grid().at({ax, ay}), type);
        EXPECT_EQ(table.game().grid().at({bx, by}), type);
        EXPECT_TRUE(type == 1 || type == 2) << "a type on the board";
        EXPECT_TRUE(std::find(changed.begin(), changed.end(), cellArea({ax, ay})) != changed.end());
        EXPECT_TRUE(std::find(changed.begin(), changed.end(), cellArea({bx, by})) != changed.end());
    }
    EXPECT_EQ(table.game().grid().tileCount(), 8);
    while (const auto pair = removablePair(table.game().grid())) {
        table.click(clickPoint(pair->first));
        table.click(clickPoint(pair->second));
    }
    EXPECT_EQ(log.lines.back(), "0.000 cleared");
    EXPECT_EQ(table.scene().panel, (Panel{1, 2, 5, 1})) << "three pairs dealt, two added";
}

}  // namespace
}  // namespace practice
