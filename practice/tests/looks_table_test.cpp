// The looks and the freeze as the window's game runs them: marks chosen from
// the seed and logged `item` when they go, moved by a shuffle and dealt
// afresh each round; a removed pair's frames timed over its delay; the tile
// under the pointer; and the freezes after the clicks they name.
#include <gtest/gtest.h>

#include <map>

#include "game/deal.h"
#include "game/marks.h"
#include "game/round_board.h"
#include "game/table.h"
#include "table_fakes.h"

namespace practice {
namespace {

using test_support::clickPoint;
using test_support::FakeClock;
using test_support::LinesLog;
using test_support::smallBoard;

// Drives a Table with a fake clock and a log held in memory, so that marks, vanishing frames,
// hovering and freezes can be checked to the millisecond without waiting. A test fills in
// Disturbances, wraps a Game in a Table, clicks or hovers at chosen points, then reads the scene,
// the areas to redraw or the log lines. Work that falls due later is done when the test sets the
// clock and calls handleDue. Where a test has to clear a dealt board, it repeats the deal from the
// same seed and takes the pairs from the last placed to the first.
int countEnding(const std::vector<std::string>& lines, const std::string& end) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.ends_with(end); }));
}

// Types without a marked tile get no entry, so two results are equal only when the same types have
// marks and each has as many. Where the tiles lie plays no part, which lets a board be compared
// with its shuffled self.
std::map<int, int> markedPerType(const Grid& grid, const CellSet& marks) {
    std::map<int, int> counts;
    forEachCell([&](Cell c) {
        if (marks.contains(c)) ++counts[grid.at(c)];
    });
    return counts;
}

// --- Marks

TEST(ChooseMarks, TheSameSeedGivesTheSameMarksAndTheCountIsKept) {
    const Grid grid = dealBoard(21, 104, 35).grid;
    // The counts run from no mark at all to 208, which is both tiles of each of the 104 pairs.
    for (int count : {0, 1, 17, 100, 208}) {
        const CellSet marks = chooseMarks(grid, 21, count);
        EXPECT_EQ(marks.size(), count);
        EXPECT_EQ(marks, chooseMarks(grid, 21, count)) << count;
        // Reads as "if marked, then not empty": cells without a mark pass at once.
        forEachCell([&](Cell c) { EXPECT_TRUE(!marks.contains(c) || !grid.isEmpty(c)) << "marks only tiles"; });
    }
    EXPECT_NE(chooseMarks(grid, 21, 17), chooseMarks(grid, 22, 17));
    // Five pairs are ten tiles, so a request for 208 marks is cut down to 10.
    const Grid few = dealBoard(21, 5, 3).grid;
    EXPECT_EQ(chooseMarks(few, 21, 208).size(), 10) << "every tile, when there are fewer";
}

// With one seed, a larger count adds marks to those of a smaller one: the 12 must all be found
// among the 40. Drawing an unrelated set for each count could still pass the size and repeat
// checks above, but not this one.
TEST(ChooseMarks, AreAmongTheMarksOfALargerCount) {
    const Grid grid = dealBoard(4, 104, 35).grid;
    const CellSet fewer = chooseMarks(grid, 4, 12), more = chooseMarks(grid, 4, 40);
    forEachCell([&](Cell c) { EXPECT_TRUE(!fewer.contains(c) || more.contains(c)); });
}

// Whatever else the run draws or does, the same seed marks the same tiles.
TEST(ChooseMarks, DoNotDependOnOtherOptions) {
    const Board board = seededBoard(8, 104, 35);
    FakeClock clock;
    LinesLog log;
    // Takes the options by value, so setting the seed and the marks leaves the caller's object
    // alone. The marks are returned as a copy too, because the Table they come from ends with the
    // statement.
    auto marksWith = [&](Disturbances d) {
        d.boardSeed = board.seed;
        d.marks = 25;
        return Table(Game(board.grid, Edge::Inside), d, log, clock).scene().marks;
    };
    Disturbances other;
    other.selectLook = SelectLook::Tile;
    other.hover = true;
    other.vanishFrames = 7;
    other.removeDelayMs = 300;
    other.shuffleAfter = 3;
    other.dropClick = 2;
    other.freezeAfter = {1};
    EXPECT_EQ(marksWith({}), marksWith(other));
    // Ties the table's marks to chooseMarks itself; the check before it would also hold if both
    // tables were wrong in the same way.
    EXPECT_EQ(marksWith({}), chooseMarks(board.grid, 8, 25));
}

// GoogleTest builds a new fixture for each test, so the log and the clock start afresh. Both are
// members because the tables made inside a test are given them and must not outlive them.
class MarkedTable : public ::testing::Test {
protected:
    FakeClock clock;
    LinesLog log;
};

TEST_F(MarkedTable, ARemovalWithAMarkedTileIsLoggedItemAndClearedStillFollows) {
    Disturbances d;
    d.removeDelayMs = 100;
    CellSet marks;
    marks.insert({19, 11});  // one tile of the second pair only
    Game game(smallBoard(), Edge::Inside);
    // The marks are set on the game by hand, not drawn from a seed, so the test knows that the
    // first pair has none and the second has one on its second tile.
    game.setMarks(marks);
    Table marked(game, d, log, clock);
    for (Cell c : {Cell{1, 1}, Cell{3, 1}, Cell{2, 1}, Cell{19, 11}}) marked.click(clickPoint(c));
    // One marked tile is enough to turn `remove` into `item`. The clearing has its own line,
    // written at the last click and not after the 100 ms delay, as its time of 0.000 shows.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0.000 click 29 197 1 1 select", "0.000 click 91 197 3 1 remove",
                                                   "0.000 click 60 197 2 1 select", "0.000 click 587 537 19 11 item",
                                                   "0.000 cleared"}));
    // The clock has not moved, so both pairs are still within their delay. Entry 1 is the second
    // pair, with A the tile clicked first, {2, 1}, and B the marked one, {19, 11}.
    ASSERT_EQ(marked.scene().fading.size(), 2u);
    EXPECT_FALSE(marked.scene().fading[1].markedA);
    EXPECT_TRUE(marked.scene().fading[1].markedB) << "the lingering tile keeps its badge";
    EXPECT_TRUE(marked.scene().marks.empty()) << "the mark left with its tile";
}

TEST_F(MarkedTable, AShuffleMovesTheMarksWithTheTiles) {
    const Deal deal = dealBoard(3, 104, 35);
    Disturbances d;
    d.shuffleAfter = 1;
    d.boardSeed = 3;
    d.marks = 60;
    Table table(Game(deal.grid, Edge::Inside), d, log, clock);
    // The pair placed last can be joined on the full board, so its removal is the first and sets
    // off the shuffle asked for after one.
    const Pair last = deal.placed.back();
    // Works out the board and the marks as they stand after the removal but before the shuffle.
    // Either tile of the pair may have been marked, so both are erased from the marks.
    Grid before = deal.grid;
    CellSet marksBefore = table.scene().marks;
    before.set(last.a, 0);
    before.set(last.b, 0);
    marksBefore.erase(last.a);
    marksBefore.erase(last.b);
    table.click(clickPoint(last.a));
    table.click(clickPoint(last.b));
    ASSERT_EQ(log.lines.back(), "0.000 shuffle");
    const CellSet after = table.scene().marks;
    EXPECT_NE(table.game().grid(), before);
    EXPECT_EQ(after.size(), marksBefore.size());
    EXPECT_EQ(markedPerType(table.game().grid(), after), markedPerType(before, marksBefore))
        << "each type keeps its marked tiles";
    forEachCell([&](Cell c) { EXPECT_TRUE(!after.contains(c) || !table.game().grid().isEmpty(c)); });
}

TEST_F(MarkedTable, EachRoundDealsNewMarksFromItsSeed) {
    const Board first = seededBoard(50, 3, 3);
    Disturbances d;
    d.boardSeed = first.seed;
    d.marks = 2;
    // Three rounds with no interlude: the next board is in place right after the click that clears
    // the last one, so the loop never has to move the clock or call handleDue.
    Table table(Game(first.grid, Edge::Inside), d, {3, 0, [first](int r) { return roundBoard(first, r); }}, log, clock);
    for (int round = 1; round <= 3; ++round) {
        const Board board = roundBoard(first, round);
        ASSERT_EQ(table.game().grid(), board.grid);
        EXPECT_EQ(table.scene().marks, chooseMarks(board.grid, board.seed, 2)) << "round " << round;
        // The round's board is dealt again from its seed to get the order of placing. Going
        // through it backwards removes the pairs in an order in which each can be joined.
        const Deal deal = dealBoard(board.seed, 3, 3);
        for (auto pair = deal.placed.rbegin(); pair != deal.placed.rend(); ++pair) {
            table.click(clickPoint(pair->a));
            table.click(clickPoint(pair->b));
        }
    }
    EXPECT_TRUE(table.finished());
    EXPECT_GE(countEnding(log.lines, " item"), 3) << "two marks on three pairs: at least one item a round";
    // Each of the 9 removals (3 rounds of 3 pairs) is logged as one or the other. Two marks may
    // share a pair or lie on two, so a round gives one or two `item` lines.
    EXPECT_EQ(countEnding(log.lines, " item") + countEnding(log.lines, " remove"), 9);
    EXPECT_EQ(countEnding(log.lines, " cleared"), 3);
}

// --- Vanishing frames

TEST_F(MarkedTable, VanishFramesAreTimedEvenlyOverTheDelay) {
    Disturbances d;
    d.removeDelayMs = 400;
    d.vanishFrames = 4;
    Table table(Game(smallBoard(), Edge::Inside), d, log, clock);
    clock.now = 1000;
    table.click(clickPoint({1, 1}));
    table.click(clickPoint({3, 1}));
    ASSERT_EQ(table.scene().fading.size(), 1u);
    EXPECT_EQ(table.scene().fading[0].frame, 1) << "the first frame at the click";
    EXPECT_EQ(table.scene().fading[0].frames, 4);
    for (int frame = 2; frame <= 4; ++frame) {
        // 400 ms over 4 frames is 100 ms each: from the click at 1000, frame 2 is due at 1100,
        // frame 3 at 1200 and frame 4 at 1300. The pair goes at 1400, when the last frame has had
        // its time as well.
        const double at = 1000 + (frame - 1) * 100;
        EXPECT_EQ(table.nextDueMs(), at);
        // Half a millisecond early, nothing may change or be drawn.
        clock.now = at - 0.5;
        EXPECT_TRUE(table.handleDue().empty());
        clock.now = at;
        EXPECT_EQ(table.handleDue(), (std::vector<Rect>{cellArea({1, 1}), cellArea({3, 1})}))
            << "only the two tiles are drawn again";
        EXPECT_EQ(table.scene().fading[0].frame, frame);
    }
    EXPECT_EQ(table.nextDueMs(), 1400.0);
    clock.now = 1400;
    EXPECT_FALSE(table.handleDue().empty());
    EXPECT_TRUE(table.scene().fading.empty());
}

TEST_F(MarkedTable, ALateTimerShowsTheFrameOfItsTime) {
    Disturbances d;
    d.removeDelayMs = 300;
    d.vanishFrames = 30;
    Table table(Game(smallBoard(), Edge::Inside), d, log, clock);
    table.click(clickPoint({1, 1}));
    table.click(clickPoint({3, 1}));
    // 300 ms over 30 frames is 10 ms each. At 155 ms, 15 whole frames have passed, so the 16th is
    // shown; those between are skipped, not played late one by one.
    clock.now = 155;
    table.handleDue();
    EXPECT_EQ(table.scene().fading[0].frame, 16);
}

TEST_F(MarkedTable, VanishFramesWithoutARemoveDelayDoNothing) {
    Disturbances d;
    d.vanishFrames = 10;
    Table table(Game(smallBoard(), Edge::Inside), d, log, clock);
    table.click(clickPoint({1, 1}));
    table.click(clickPoint({3, 1}));
    EXPECT_TRUE(table.scene().fading.empty());
    EXPECT_FALSE(table.nextDueMs());
}

// --- Hover

struct HoverStep {
    // Empty when the pointer has left the window.
    std::optional<Point> pointer;
    std::vector<Cell> redrawn{};  // the cells whose look changes
};

struct HoverCase {
    std::string name;
    bool enabled = true;
    std::vector<HoverStep> steps{};
};

// GoogleTest finds this overload by the type of its argument and prints the case's name in place
// of its raw bytes.
void PrintTo(const HoverCase& c, std::ostream* out) { *out << c.name; }

class HoverAreas : public ::testing::TestWithParam<HoverCase> {};

TEST_P(HoverAreas, RedrawOnlyTheTilesWhoseLookChanges) {
    FakeClock clock;
    LinesLog log;
    Disturbances d;
    d.hover = GetParam().enabled;
    Grid grid;
    grid.set({1, 1}, 1);
    grid.set({3, 1}, 1);
    Table table(Game(grid, Edge::Inside), d, log, clock);
    for (const HoverStep& step : GetParam().steps) {
        std::vector<Rect> want;
        for (Cell c : step.redrawn) want.push_back(cellArea(c));
        EXPECT_EQ(table.hover(step.pointer), want) << (step.pointer ? step.pointer->x : -1);
    }
    EXPECT_TRUE(log.lines.empty()) << "hovering is not logged";
}

// In the second case the points lie in columns 1, 2 and 3 of one row, and column 2 is empty: the
// first tile is lit, then put out, and only then is the other lit. Moving within a tile, as in the
// first case, redraws nothing. The case names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Moves, HoverAreas,
    ::testing::Values(
        HoverCase{
            "OntoATileAndOff", true, {{Point{20, 190}, {{1, 1}}}, {Point{25, 200}, {}}, {Point{700, 100}, {{1, 1}}}}},
        HoverCase{"FromTileToTileOverAnEmptyCell",
                  true,
                  {{Point{20, 190}, {{1, 1}}}, {Point{50, 190}, {{1, 1}}}, {Point{80, 190}, {{3, 1}}}}},
        HoverCase{"LeavingTheWindow", true, {{Point{80, 190}, {{3, 1}}}, {std::nullopt, {{3, 1}}}, {std::nullopt, {}}}},
        HoverCase{"EmptyCellsOnly", true, {{Point{50, 190}, {}}, {Point{300, 400}, {}}, {std::nullopt, {}}}},
        HoverCase{"WithoutTheOption", false, {{Point{20, 190}, {}}, {Point{80, 190}, {}}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MarkedTable, AHoveredTileThatGoesIsNoLongerLit) {
    Disturbances d;
    d.hover = true;
    Table table(Game(smallBoard(), Edge::Inside), d, log, clock);
    table.hover(clickPoint({3, 1}));
    EXPECT_EQ(table.scene().hovered, (Cell{3, 1}));
    table.click(clickPoint({1, 1}));
    table.click(clickPoint({3, 1}));
    // Had the table still held {3, 1} as lit, this move would return two areas, one to put out and
    // one to light.
    EXPECT_TRUE(table.hover(clickPoint({2, 1})).size() == 1u) << "only the new tile: the old one is gone";
}

// --- Freezes

struct FreezeCase {
    std::string name;
    std::vector<int> freezeAfter{};
    std::optional<int> dropClick{};
    int clicks = 6;
    std::vector<int> frozeAfter{};  // the clicks after which it froze
};

void PrintTo(const FreezeCase& c, std::ostream* out) { *out << c.name; }

class Freezes : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(Freezes, FallAfterTheClicksTheyNameEachOnce) {
    const FreezeCase& freeze = GetParam();
    FakeClock clock;
    LinesLog log;
    Disturbances d;
    d.freezeAfter = freeze.freezeAfter;
    d.freezeMs = 1500;
    d.dropClick = freeze.dropClick;
    Table table(Game(Grid{}, Edge::Inside), d, log, clock);
    std::vector<int> frozeAfter;
    std::vector<int> slept;
    for (int click = 1; click <= freeze.clicks; ++click) {
        // Clicks lie 10 seconds apart and a freeze lasts 1.5, so each click has a time of its own
        // by which its log line can be found.
        clock.now = click * 10000;
        table.click({5, 5});
        // The sleeper moves the clock on instead of waiting, so the thaw is logged 1500 ms after
        // the freeze: 20000 and 21500 for click 2.
        if (table.freezeIfDue([&](int ms) { slept.push_back(ms), clock.now += ms; })) frozeAfter.push_back(click);
        // Asking again after the same click must neither freeze nor call the sleeper.
        EXPECT_FALSE(table.freezeIfDue([](int) { FAIL() << "twice"; }));
    }
    EXPECT_EQ(frozeAfter, freeze.frozeAfter);
    EXPECT_EQ(slept, std::vector<int>(freeze.frozeAfter.size(), 1500));
    // Each freeze logs its two lines right after its click's line.
    for (int click : freeze.frozeAfter) {
        // The time alone is not enough, as the freeze line carries the same one; the line must
        // also be a miss or a drop.
        const auto at = std::find_if(log.lines.begin(), log.lines.end(), [&](const std::string& l) {
            return l.starts_with(std::to_string(click * 10000) + ".000 ") &&
                   (l.ends_with(" miss") || l.find(" drop ") != std::string::npos);
        });
        ASSERT_NE(at, log.lines.end());
        ASSERT_LT(at + 2, log.lines.end());
        EXPECT_EQ(*(at + 1), std::to_string(click * 10000) + ".000 freeze 1500");
        EXPECT_EQ(*(at + 2), std::to_string(click * 10000 + 1500) + ".000 thaw");
    }
    EXPECT_EQ(countEnding(log.lines, " thaw"), static_cast<int>(freeze.frozeAfter.size()));
}

// A dropped click still counts: click 3 is both dropped and followed by its freeze. The order in
// which the counts are given does not matter, and a count past the last click, such as 40, never
// comes due.
INSTANTIATE_TEST_SUITE_P(Clicks, Freezes,
                         ::testing::Values(FreezeCase{"None", {}, std::nullopt, 6, {}},
                                           FreezeCase{"TheFirst", {1}, std::nullopt, 6, {1}},
                                           FreezeCase{"TheLast", {6}, std::nullopt, 6, {6}},
                                           FreezeCase{"SeveralInAnyOrder", {5, 2, 3}, std::nullopt, 6, {2, 3, 5}},
                                           FreezeCase{"ADroppedClick", {3}, 3, 6, {3}},
                                           FreezeCase{"PastTheLastClick", {2, 40}, std::nullopt, 6, {2}}),
                         [](const auto& info) { return info.param.name; });

TEST(FreezesInRounds, CountClicksOverTheRunAndFallOnThePanelToo) {
    FakeClock clock;
    LinesLog log;
    const Board first = seededBoard(41, 1, 1);
    Disturbances d;
    d.freezeAfter = {3, 4};
    // A freeze of no length is still a freeze and logs both its lines.
    d.freezeMs = 0;
    Table table(Game(first.grid, Edge::Inside), d, {2, 1000, [first](int r) { return roundBoard(first, r); }}, log,
                clock);
    const Deal deal = dealBoard(41, 1, 1);
    table.click(clickPoint(deal.placed[0].a));
    table.click(clickPoint(deal.placed[0].b));
    EXPECT_FALSE(table.freezeIfDue([](int) {}));
    table.click({5, 5});  // 3: on the panel
    EXPECT_TRUE(table.freezeIfDue([](int) {}));
    // The board was cleared at 0 and the interlude is 1000 ms, so round 2 is dealt now, from seed
    // 42, one above the first.
    clock.now = 1000;
    table.handleDue();
    const Deal second = dealBoard(42, 1, 1);
    table.click(clickPoint(second.placed[0].a));  // 4: round 2
    EXPECT_TRUE(table.freezeIfDue([](int) {}));
    table.click(clickPoint(second.placed[0].b));
    EXPECT_FALSE(table.freezeIfDue([](int) {}));
    std::vector<std::string> events;
    // Keeps the second word of each line. In "0.000 click 29 197" the spaces are at 5 and 11,
    // which gives 5 letters from position 6. "0.000 cleared" has no second space; the length then
    // comes out huge and substr stops at the end of the line.
    for (const auto& line : log.lines)
        events.push_back(line.substr(line.find(' ') + 1, line.find(' ', line.find(' ') + 1) - line.find(' ') - 1));
    EXPECT_EQ(events, (std::vector<std::string>{"click", "click", "cleared", "click", "freeze", "thaw", "deal", "click",
                                                "freeze", "thaw", "click", "cleared"}));
}

}  // namespace
}  // namespace practice
