// When the lies come and go as the window's game tells them: right after
// the pairs named, counted over the run's rounds, for their time or until
// their board is done, none after a board's last pair; named 0, from the
// window's opening until their time after the first click it receives,
// whatever that click was. A lie never changes what a click does.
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

constexpr std::uint64_t kSeed = 43;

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

// The log's events, one word each: what a click did (but select), or the
// event's name.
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

struct TimingCase {
    std::string name;
    Disturbances disturbances;
    int pairs = 5;
    int rounds = 1;
    int interludeMs = 0;
    std::string events;
};

void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

Disturbances lying(const std::function<void(LieOptions&)>& set) {
    Disturbances d;
    set(d.lies);
    return d;
}

class LieTimes : public ::testing::TestWithParam<TimingCase> {};

// A player who removes a pair every 100 ms, the game handling what is due
// before each pair.
TEST_P(LieTimes, ComeRightAfterTheirPairAndEndOnTimeOrWithTheBoard) {
    const TimingCase& c = GetParam();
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
    const LieLook& look = table.scene().lies ? *table.scene().lies : LieLook{};
    EXPECT_FALSE(look.blank || look.stale || !look.hidden.empty() || look.ghosts.tileCount() > 0)
        << "nothing lies once the run is over";
    EXPECT_FALSE(table.nextDueMs());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LieTimes,
    ::testing::Values(
        // Blank from 200 to 450 ms: the pairs at 300 and 400 are removed meanwhile.
        TimingCase{"BlankForAWhile", lying([](LieOptions& l) {
                       l.blankAfter = {2};
                       l.blankMs = 250;
                   }),
                   5, 1, 0, "remove remove blank remove remove unblank remove cleared"},
        TimingCase{"HideTwiceOneLength", lying([](LieOptions& l) {
                       l.hideAfter = {1, 3};
                       l.hideMs = 150;
                   }),
                   5, 1, 0, "remove hide remove unhide remove hide remove unhide remove cleared"},
        // Told again while it lasts: its time starts again, one end.
        TimingCase{"GhostAgainWhileItLasts", lying([](LieOptions& l) {
                       l.ghostAfter = {1, 2};
                       l.ghostMs = 150;
                   }),
                   4, 1, 0, "remove ghost remove ghost remove unghost remove cleared"},
        TimingCase{"StaleUntilTheBoardIsDone", lying([](LieOptions& l) {
                       l.staleAfter = {3};
                       l.staleMs = 60000;
                   }),
                   5, 1, 0, "remove remove remove stale remove remove cleared unstale"},
        TimingCase{"NoneAfterTheLastPair", lying([](LieOptions& l) {
                       l.blankAfter = {5};
                       l.hideAfter = {5};
                       l.ghostAfter = {5};
                       l.staleAfter = {5};
                   }),
                   5, 1, 0, "remove remove remove remove remove cleared"},
        TimingCase{"ForNoTime", lying([](LieOptions& l) {
                       l.blankAfter = {1};
                       l.blankMs = 0;
                   }),
                   2, 1, 0, "remove blank unblank remove cleared"},
        // Counted over the run: pair 4 is the first of round 2.
        TimingCase{"CountedOverTheRounds", lying([](LieOptions& l) {
                       l.hideAfter = {4};
                       l.hideMs = 150;
                       l.staleAfter = {5};
                       l.staleMs = 60000;
                   }),
                   3, 2, 0, "remove remove remove cleared deal remove hide remove stale unhide remove cleared unstale"},
        TimingCase{"EndedBeforeThePanel", lying([](LieOptions& l) {
                       l.blankAfter = {2};
                       l.blankMs = 60000;
                   }),
                   3, 2, 500, "remove remove blank remove cleared unblank deal remove remove remove cleared"},
        // After the props of the same pair, so that a ghost takes no cell a new pair landed on.
        TimingCase{"AfterThePropsOfTheirPair",
                   [] {
                       Disturbances d = lying([](LieOptions& l) {
                           l.blankAfter = {2};
                           l.hideAfter = {2};
                           l.ghostAfter = {2};
                           l.staleAfter = {2};
                           l.blankMs = l.hideMs = l.ghostMs = l.staleMs = 150;
                       });
                       d.addAfter = {2};
                       d.dimAfter = {2};
                       d.dimMs = 150;
                       return d;
                   }(),
                   3, 1, 0,
                   "remove remove add dim blank hide ghost stale remove unblank unhide unghost unstale undim remove "
                   "cleared"},
        // After the bomb, the fog and the wash too, and ended before them.
        TimingCase{"AfterTheMorePropsOfTheirPair",
                   [] {
                       Disturbances d = lying([](LieOptions& l) {
                           l.blankAfter = {2};
                           l.hideAfter = {2};
                           l.ghostAfter = {2};
                           l.staleAfter = {2};
                           l.blankMs = l.hideMs = l.ghostMs = l.staleMs = 150;
                       });
                       d.more.bombAfter = {2};
                       d.more.fogAfter = {2};
                       d.more.tintAfter = {2};
                       d.more.fogMs = d.more.tintMs = 150;
                       return d;
                   }(),
                   5, 1, 0,
                   "remove remove bomb fog tint blank hide ghost stale remove unblank unhide unghost unstale unfog "
                   "untint remove cleared"}),
    [](const auto& info) { return info.param.name; });

class FromTheOpening : public ::testing::Test {
protected:
    Table table(const Disturbances& d) { return Table(Game(test_support::smallBoard(), Edge::Inside), d, log, clock); }
    static const LieLook& look(const Table& t) { return *t.scene().lies; }

    FakeClock clock;
    LinesLog log;
};

// Named 0, a lie lasts from the opening through any wait, and ends its time
// after the first click, whatever the click did.
TEST_F(FromTheOpening, LastsUntilItsTimeAfterTheFirstClick) {
    struct Case {
        const char* name;
        Disturbances d;
        Point firstClick;
    };
    Disturbances dropping = lying([](LieOptions& l) {
        l.blankAfter = {0};
        l.blankMs = 300;
    });
    dropping.dropClick = 1;
    for (const Case& c : {Case{"a miss",
                               lying([](LieOptions& l) {
                                   l.blankAfter = {0};
                                   l.blankMs = 300;
                               }),
                               {400, 100}},
                          Case{"a select", lying([](LieOptions& l) {
                                   l.blankAfter = {0};
                                   l.blankMs = 300;
                               }),
                               clickPoint({1, 1})},
                          Case{"a dropped click", dropping, clickPoint({1, 1})}}) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        clock.now = 0;
        Table t = table(c.d);
        EXPECT_EQ(log.lines, std::vector<std::string>{"0.000 blank"});
        EXPECT_TRUE(look(t).blank);
        clock.now = 10000;
        t.handleDue();
        EXPECT_TRUE(look(t).blank) << "no click yet";
        EXPECT_FALSE(t.nextDueMs());
        t.click(c.firstClick);
        EXPECT_EQ(t.nextDueMs(), 10300.0);
        clock.now = 10299;
        t.handleDue();
        t.click({400, 100});  // a later click does not start the time again
        EXPECT_TRUE(look(t).blank);
        clock.now = 10300;
        t.handleDue();
        EXPECT_FALSE(look(t).blank);
        EXPECT_EQ(log.lines.back(), "10300.000 unblank");
    }
}

TEST_F(FromTheOpening, EveryLieStartsAtTheOpeningAndEndsWithTheBoard) {
    Disturbances d = lying([](LieOptions& l) {
        l.blankAfter = {0};
        l.hideAfter = {0};
        l.ghostAfter = {0};
        l.staleAfter = {0};
        l.blankMs = l.hideMs = l.ghostMs = l.staleMs = 60000;
    });
    Table t = table(d);
    EXPECT_EQ(events(log.lines), "blank hide ghost stale");
    for (auto [a, b] : {std::pair{Cell{2, 1}, Cell{19, 11}}, std::pair{Cell{1, 1}, Cell{3, 1}}}) {
        t.click(clickPoint(a));
        t.click(clickPoint(b));
    }
    EXPECT_EQ(events(log.lines), "blank hide ghost stale remove remove cleared unblank unhide unghost unstale");
    EXPECT_FALSE(t.nextDueMs());
}

// A lie changes no answer: the same clicks give the same clicks in the log
// as without it, and the game's board goes the same way.
TEST(LiesChangeNoClick, TheLogsClicksAreTheHonestGames) {
    FakeClock clock;
    LinesLog honestLog, lyingLog;
    const Board board = seededBoard(kSeed, 30, 12);
    Disturbances d;
    d.boardSeed = kSeed;
    Table honest(Game(board.grid, Edge::Inside), d, honestLog, clock);
    d.lies.blankAfter = {0, 7};
    d.lies.hideAfter = {0, 3, 12};
    d.lies.hideTiles = 9;
    d.lies.ghostAfter = {0, 5, 15};
    d.lies.ghostTiles = 9;
    d.lies.staleAfter = {4, 20};
    d.lies.blankMs = d.lies.hideMs = d.lies.ghostMs = d.lies.staleMs = 450;
    Table liar(Game(board.grid, Edge::Inside), d, lyingLog, clock);
    // Every cell in turn, now and then a pair that joins.
    for (int step = 0; step < 600 && !honest.finished(); ++step) {
        clock.now += 37;
        honest.handleDue();
        liar.handleDue();
        const Cell cell{step % kColumns + 1, step / kColumns % kRows + 1};
        for (Table* t : {&honest, &liar}) t->click(clickPoint(cell));
        if (const auto pair = step % 3 == 0 ? removablePair(honest.game().grid()) : std::nullopt)
            for (Cell c : {pair->first, pair->second})
                for (Table* t : {&honest, &liar}) t->click(clickPoint(c));
        ASSERT_EQ(honest.game().grid(), liar.game().grid()) << "step " << step;
        ASSERT_EQ(honest.game().selected(), liar.game().selected()) << "step " << step;
    }
    std::vector<std::string> lyingClicks;
    for (const std::string& line : lyingLog.lines)
        if (line.find(" click ") != std::string::npos || line.ends_with(" cleared")) lyingClicks.push_back(line);
    EXPECT_EQ(lyingClicks, honestLog.lines);
    for (const char* word : {" blank", " hide", " ghost", " stale"})
        EXPECT_GE(std::count_if(lyingLog.lines.begin(), lyingLog.lines.end(),
                                [&](const std::string& line) { return line.find(word) != std::string::npos; }),
                  2)
            << word;
}

}  // namespace
}  // namespace practice
