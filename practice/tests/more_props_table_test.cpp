// The mirror, the bomb, the fog and the wash as the window's game runs them:
// each right after its pair, logged, counted over the run's rounds and ended
// with its board; a click on the mirrored board takes the tile drawn at its
// point; the bomb is the game's removal, drawn going, with a line of its own
// and not counted as the player's.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "game/mirror.h"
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

// Where a player clicks to take the tile of cell c: on the tile drawn for
// it, which the mirror shows in column 20 - x.
Point drawnAt(const Table& table, Cell c) {
    return clickPoint(table.scene().looks.mirrored ? Cell{kColumns + 1 - c.x, c.y} : c);
}

// The log's events, one word each: what a click did, or the event's name
// (a bomb's line, like an add's, ends in its cells and type).
std::string events(const std::vector<std::string>& lines) {
    std::string words;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string ms, event, word;
        in >> ms >> event;
        if (event == "click")
            while (in >> word) event = word;
        if (event == "select") continue;
        words += (words.empty() ? "" : " ") + event;
    }
    return words;
}

struct RunCase {
    std::string name;
    MoreProps props;
    int pairs = 5;
    int rounds = 1;
    int interludeMs = 0;
    std::string events;
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

MoreProps mirror(std::vector<int> after, int ms) {
    MoreProps p;
    p.mirrorAfter = std::move(after);
    p.mirrorMs = ms;
    return p;
}

MoreProps fog(std::vector<int> after, int ms) {
    MoreProps p;
    p.fogAfter = std::move(after);
    p.fogMs = ms;
    return p;
}

MoreProps tint(std::vector<int> after, int ms) {
    MoreProps p;
    p.tintAfter = std::move(after);
    p.tintMs = ms;
    return p;
}

MoreProps bomb(std::vector<int> after, BombPick pick = BombPick::Any) {
    MoreProps p;
    p.bombAfter = std::move(after);
    p.bombPick = pick;
    return p;
}

class MorePropsRun : public ::testing::TestWithParam<RunCase> {};

// A player who removes a pair every 100 ms where its tiles are drawn, the
// game handling what is due before each pair.
TEST_P(MorePropsRun, ComeRightAfterTheirPairAndEndOnTimeOrWithTheBoard) {
    const RunCase& c = GetParam();
    FakeClock clock;
    LinesLog log;
    const Board first = seededBoard(kSeed, c.pairs, c.pairs);
    Disturbances d;
    d.boardSeed = kSeed;
    d.more = c.props;
    Table table(Game(first.grid, Edge::Inside), d,
                {c.rounds, c.interludeMs, [first](int r) { return roundBoard(first, r); }}, log, clock);
    for (int step = 0; step < 100 && !table.finished(); ++step) {
        clock.now += 100;
        table.handleDue();
        if (const auto pair = removablePair(table.game().grid())) {
            table.click(drawnAt(table, pair->first));
            table.click(drawnAt(table, pair->second));
        }
    }
    EXPECT_TRUE(table.finished());
    EXPECT_EQ(events(log.lines), c.events);
    const PropLooks looks = table.scene().looks;
    EXPECT_FALSE(looks.mirrored);
    EXPECT_EQ(looks.fogPercent, 100);
    EXPECT_EQ(looks.tintPercent, 0);
    EXPECT_FALSE(table.nextDueMs());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MorePropsRun,
    ::testing::Values(
        // Mirrored from 200 to 450 ms: the pairs at 300 and 400 are clicked where the mirror draws them.
        RunCase{"MirrorForAWhile", mirror({2}, 250), 5, 1, 0,
                "remove remove mirror remove remove unmirror remove cleared"},
        RunCase{"MirrorTwiceOneLength", mirror({1, 3}, 150), 5, 1, 0,
                "remove mirror remove unmirror remove mirror remove unmirror remove cleared"},
        RunCase{"MirrorAgainWhileMirroredStartsItsTimeAgain", mirror({1, 2}, 150), 4, 1, 0,
                "remove mirror remove mirror remove unmirror remove cleared"},
        RunCase{"MirrorUntilTheBoardIsDone", mirror({3}, 60000), 4, 1, 0,
                "remove remove remove mirror remove cleared unmirror"},
        RunCase{"NoneAfterTheLastPair", mirror({3}, 1000), 3, 1, 0, "remove remove remove cleared"},
        RunCase{"FogForAWhile", fog({1}, 150), 3, 1, 0, "remove fog remove unfog remove cleared"},
        RunCase{"TintForNoTime", tint({1}, 0), 2, 1, 0, "remove tint untint remove cleared"},
        RunCase{"TintUntilTheBoardIsDone", tint({1}, 60000), 2, 1, 0, "remove tint remove cleared untint"},
        // Counted over the run: pair 4 is the first of round 2; each ends before the panel.
        RunCase{"CountedOverTheRoundsEndedBeforeThePanel",
                [] {
                    MoreProps p = mirror({2, 4}, 60000);
                    p.fogAfter = {2};
                    p.fogMs = 60000;
                    return p;
                }(),
                3, 2, 500,
                "remove remove mirror fog remove cleared unmirror unfog deal remove mirror remove remove "
                "cleared unmirror"},
        // The game's removals are not the player's: the face-down after the
        // player's second pair comes after it, not after the bomb.
        RunCase{"BombNotCountedAsAPlayersPair",
                [] {
                    MoreProps p = bomb({1});
                    p.mirrorAfter = {2};
                    p.mirrorMs = 50;
                    return p;
                }(),
                4, 1, 0, "remove bomb remove mirror unmirror remove cleared"},
        RunCase{"BombTakesTheLastPair", bomb({2}), 3, 1, 0, "remove remove bomb cleared"},
        RunCase{"BombTakesTheLastPairAndNoOtherPropComes",
                [] {
                    MoreProps p = bomb({2});
                    p.tintAfter = {2};
                    return p;
                }(),
                3, 2, 0, "remove remove bomb cleared deal remove remove remove cleared"},
        RunCase{"BombOfTheSelectedTileWaitsForASelection", bomb({1}, BombPick::Selected), 3, 1, 0,
                "remove bomb miss remove cleared"},
        // The bomb after the shuffle and the new pairs; then the picture's props in turn.
        RunCase{"AllAtOnePair",
                [] {
                    MoreProps p = mirror({2}, 150);
                    p.fogAfter = {2};
                    p.fogMs = 250;
                    p.tintAfter = {2};
                    p.tintMs = 350;
                    p.bombAfter = {2};
                    return p;
                }(),
                6, 1, 0, "remove remove bomb mirror fog tint remove unmirror remove unfog remove cleared untint"}),
    [](const auto& info) { return info.param.name; });

class MirroredTable : public ::testing::Test {
protected:
    // Every cell of rows 1 and 11 holds a tile, of its column's type: a
    // click on any of them selects it.
    static Grid board() {
        Grid grid;
        for (int x = 1; x <= kColumns; ++x) {
            grid.set({x, 1}, x);
            grid.set({x, 11}, x);
        }
        return grid;
    }

    // A table mirrored from its first removed pair on.
    Table mirroredTable(Point boardOffset = {}) {
        Disturbances d;
        d.more = mirror({1}, 60000);
        d.boardOffset = boardOffset;
        d.hover = true;
        Table table(Game(board(), Edge::Inside), d, log, clock);
        return table;
    }

    FakeClock clock;
    LinesLog log;
};

struct MirrorClick {
    std::string name;
    int windowX;     // on row 11's tiles, with no offset
    int cell;        // the column the game takes, 0 for none
    Point offset{};  // the board drawn this far away
};

void PrintTo(const MirrorClick& c, std::ostream* out) { *out << c.name; }

class MirroredClicks : public MirroredTable, public ::testing::WithParamInterface<MirrorClick> {};

// The tile drawn at a point is the one a click there takes; in the gaps the
// pitch box is mirrored too, so a gap belongs to the tile right of it.
TEST_P(MirroredClicks, TakeTheTileDrawnAtThePoint) {
    const MirrorClick& c = GetParam();
    Disturbances d;
    d.more = mirror({1}, 60000);
    d.boardOffset = c.offset;
    Grid grid = board();
    grid.set({5, 5}, 30);
    grid.set({6, 5}, 30);
    Table table(Game(grid, Edge::Inside), d, log, clock);
    const auto plus = [](Point a, Point b) { return Point{a.x + b.x, a.y + b.y}; };
    table.click(plus(clickPoint({5, 5}), c.offset));
    table.click(plus(clickPoint({6, 5}), c.offset));
    ASSERT_TRUE(table.scene().looks.mirrored);
    const Point at{c.windowX + c.offset.x, tileCorner({1, 11}).y + 10 + c.offset.y};
    table.click(at);
    const std::string want = std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                             (c.cell ? std::to_string(c.cell) + " 11 select" : std::string("- - miss"));
    EXPECT_TRUE(log.lines.back().ends_with(want)) << log.lines.back() << " (want " << want << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Points, MirroredClicks,
    ::testing::Values(
        // Column c's tile is drawn at 612 - x: column 1's middle shows column 19.
        MirrorClick{"FirstColumnShowsTheLast", 31 * 1 - 4, 19}, MirrorClick{"LastColumnShowsTheFirst", 31 * 19 - 4, 1},
        MirrorClick{"MiddleColumnStays", 31 * 10 - 4, 10}, MirrorClick{"MiddleColumnLeftEdge", 293, 10},
        MirrorClick{"MiddleColumnRightEdge", 319, 10}, MirrorClick{"GapRightOfTheMiddleColumn", 321, 9},
        MirrorClick{"DrawnFirstTileLeftEdge", 14, 19}, MirrorClick{"DrawnLastTileRightEdge", 598, 1},
        MirrorClick{"GapLeftOfTheDrawnFirstTile", 12, 19}, MirrorClick{"LeftOfTheBoard", 9, 0},
        MirrorClick{"PastTheDrawnLastTile", 603, 0}, MirrorClick{"SecondColumn", 31 * 2 - 4, 18},
        MirrorClick{"OffsetBoardMiddleColumn", 31 * 10 - 4, 10, {-15, 17}},
        MirrorClick{"OffsetBoardFirstColumn", 31 * 1 - 4, 19, {12, -9}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MirroredTable, ThePairsPlayedThroughTheMirrorAreTheGamesAndItsAreasAreRedrawnWhereDrawn) {
    Table table = mirroredTable();
    table.click(clickPoint({1, 1}));
    const auto flipped = table.click(clickPoint({1, 11}));
    EXPECT_EQ(log.lines.back(), "0.000 mirror");
    EXPECT_TRUE(std::find(flipped.begin(), flipped.end(), kMirrorArea) != flipped.end()) << "the whole board flips";
    // Column 2 is drawn in column 18: clicking there selects column 2.
    const auto changed = table.click(clickPoint({18, 1}));
    EXPECT_EQ(table.game().selected(), (Cell{2, 1}));
    EXPECT_TRUE(std::find(changed.begin(), changed.end(), cellArea({18, 1})) != changed.end())
        << "the selection is redrawn where it shows";
    table.click(clickPoint({18, 11}));
    EXPECT_TRUE(table.game().grid().isEmpty({2, 11}));
    EXPECT_TRUE(log.lines.back().ends_with("2 11 remove")) << log.lines.back();
}

TEST_F(MirroredTable, TheTileUnderARestingPointerIsTheOneDrawnThereAsTheMirrorFlips) {
    Disturbances d;
    d.more = mirror({1}, 500);
    d.hover = true;
    Table table(Game(board(), Edge::Inside), d, log, clock);
    table.click(clickPoint({1, 1}));
    table.hover(clickPoint({3, 11}));
    EXPECT_EQ(table.scene().hovered, (Cell{3, 11}));
    table.click(clickPoint({1, 11}));
    EXPECT_EQ(table.scene().hovered, (Cell{17, 11})) << "mirrored under the pointer";
    clock.now = 500;
    table.handleDue();
    EXPECT_EQ(log.lines.back(), "500.000 unmirror");
    EXPECT_EQ(table.scene().hovered, (Cell{3, 11}));
}

class Bomb : public ::testing::Test {
protected:
    // Type 1 at (1, 1) and (3, 1), joined round row 4; type 2 at (2, 1),
    // shut in between them and type 5 at (2, 2), and at (2, 3); type 5's
    // twin at (8, 8); type 3 at (5, 5) and (6, 5); type 4 at (9, 9) and
    // (12, 9).
    static Grid board() {
        Grid grid;
        for (auto [cell, type] : {std::pair{Cell{1, 1}, 1},
                                  {Cell{3, 1}, 1},
                                  {Cell{2, 1}, 2},
                                  {Cell{2, 3}, 2},
                                  {Cell{2, 2}, 5},
                                  {Cell{8, 8}, 5},
                                  {Cell{5, 5}, 3},
                                  {Cell{6, 5}, 3},
                                  {Cell{9, 9}, 4},
                                  {Cell{12, 9}, 4}})
            grid.set(cell, type);
        return grid;
    }

    Table table(const MoreProps& props, int removeDelayMs = 0, std::uint64_t seed = kSeed,
                std::vector<int> faceDownAfter = {}) {
        Disturbances d;
        d.boardSeed = seed;
        d.more = props;
        d.removeDelayMs = removeDelayMs;
        d.faceDownAfter = std::move(faceDownAfter);
        d.faceDownMs = 60000;
        return Table(Game(board(), Edge::Inside), d, {2, 1000, [](int) { return layoutBoard(board(), "b.txt"); }}, log,
                     clock);
    }

    FakeClock clock;
    LinesLog log;
};

TEST_F(Bomb, TakesTheSelectedTilesPairDrawnGoingAndTheSecondClickFindsItGone) {
    Table game = table(bomb({1}, BombPick::Selected), 300);
    game.click(clickPoint({5, 5}));
    game.click(clickPoint({6, 5}));
    EXPECT_EQ(events(log.lines), "remove") << "it waits for a selection";
    clock.now = 50;
    const auto changed = game.click(clickPoint({9, 9}));
    EXPECT_EQ(log.lines.back(), "50.000 bomb 9 9 12 9 4");
    EXPECT_FALSE(game.game().selected()) << "the selected tile is gone";
    ASSERT_EQ(game.scene().fading.size(), 2u) << "drawn going like any removal";
    EXPECT_EQ(game.scene().fading[1].path, (std::vector<Cell>{{9, 9}, {12, 9}}));
    EXPECT_EQ(game.scene().fading[1].vanishAtMs, 350.0);
    EXPECT_TRUE(std::find(changed.begin(), changed.end(), cellArea({12, 9})) != changed.end());
    game.click(clickPoint({12, 9}));
    EXPECT_TRUE(log.lines.back().ends_with("12 9 miss")) << log.lines.back();
    EXPECT_EQ(game.game().grid().tileCount(), 6);
    clock.now = 350;
    game.handleDue();
    EXPECT_TRUE(game.scene().fading.empty()) << "and vanishes on time";
}

TEST_F(Bomb, OfASelectedTileWithNoJoinableTwinTakesAnotherPairAndKeepsTheSelection) {
    Table game = table(bomb({1}, BombPick::Selected));
    game.click(clickPoint({5, 5}));
    game.click(clickPoint({6, 5}));
    game.click(clickPoint({2, 1}));
    EXPECT_EQ(game.game().selected(), (Cell{2, 1}));
    const std::string bombed = log.lines.back();
    EXPECT_TRUE(bombed == "0.000 bomb 1 1 3 1 1" || bombed == "0.000 bomb 2 2 8 8 5" ||
                bombed == "0.000 bomb 9 9 12 9 4")
        << bombed;
}

TEST_F(Bomb, OfAnyPairIsARemovablePairDrawnFromTheSeed) {
    std::map<std::uint64_t, std::string> bySeed;
    std::set<std::string> chosen;
    for (int twice = 0; twice < 2; ++twice)
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            log.lines.clear();
            Table game = table(bomb({1}), 0, seed);
            game.click(clickPoint({5, 5}));
            game.click(clickPoint({6, 5}));
            ASSERT_EQ(log.lines.size(), 3u);
            const std::string line = log.lines.back();
            if (twice) {
                EXPECT_EQ(line, bySeed[seed]) << "the same seed, the same pair";
            }
            bySeed[seed] = line;
            chosen.insert(line);
            EXPECT_EQ(game.game().grid().tileCount(), 6);
        }
    EXPECT_EQ(chosen, (std::set<std::string>{"0.000 bomb 1 1 3 1 1", "0.000 bomb 2 2 8 8 5", "0.000 bomb 9 9 12 9 4"}))
        << "only the removable pairs, each for some seed";
}

TEST_F(Bomb, WhileFaceDownItsPairGoesAtOnce) {
    Table game = table(bomb({2}), 300, kSeed, {1});
    game.click(clickPoint({5, 5}));
    game.click(clickPoint({6, 5}));
    game.click(clickPoint({9, 9}));
    game.click(clickPoint({12, 9}));
    EXPECT_EQ(events(log.lines), "remove facedown remove bomb");
    EXPECT_TRUE(game.scene().fading.empty());
    EXPECT_EQ(game.game().grid().tileCount(), 4);
}

// The panel says the pairs the board held; the log's removes are the player's alone.
TEST_F(Bomb, LeavesTheBoardsPairCountAndThePlayersRemovesAsTheyAre) {
    Table game = table(bomb({1}));
    for (int guard = 0; guard < 10 && !game.scene().panel; ++guard) {
        const auto pair = removablePair(game.game().grid());
        ASSERT_TRUE(pair) << "the board can always be played out here";
        game.click(clickPoint(pair->first));
        game.click(clickPoint(pair->second));
    }
    ASSERT_TRUE(game.scene().panel);
    EXPECT_EQ(game.scene().panel->pairs, 5);
    const auto count = [&](const std::string& word) {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [&](const std::string& l) { return l.find(word) != std::string::npos; });
    };
    EXPECT_EQ(count(" bomb "), 1);
    EXPECT_EQ(count(" remove"), 4);
    EXPECT_EQ(count(" cleared"), 1);
}

}  // namespace
}  // namespace practice
