// The run of automatic clicking against a fake game that answers its clicks:
// every click checked against the game, one look at the game per pair, the
// model brought back in line with what the game shows, and one stop.
#include "run/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "clearable_layout.h"
#include "fake_game.h"
#include "fakes.h"
#include "game_session.h"
#include "synthetic_capture.h"
#include "ui/hotkey.h"
#include "solver/connect.h"
#include "ui/status_text.h"

namespace pelmora {
namespace {

using testing::CellLayout;
using testing::EventLog;
using testing::FakeControls;
using testing::FakeDesktop;
using testing::FakeGame;

using Events = std::vector<std::string>;

constexpr WindowHandle kGame = testing::kSessionGame;
const WindowRect kGameRect = testing::kSessionGameRect;
constexpr std::int32_t kHotkey = testing::kSessionHotkey;
// At the fastest speed a tick is due again as soon as the last one has
// ended (a pair takes longer than the timer's period); this much passes
// between them.
constexpr std::int64_t kTickUs = 2'500;

CellLayout layoutOf(std::initializer_list<std::pair<GridPoint, std::int32_t>> tiles) {
    CellLayout layout = testing::emptyLayout();
    for (const auto& [p, kind] : tiles) layout[static_cast<std::size_t>(cellIndex(p.x, p.y) - 1)] = kind;
    return layout;
}

class RunTest : public testing::GameSession {
protected:
    RunTest() { controls.contents[ControlId::millisecondsBox] = "1"; }

    void tickStopBox(bool ticked = true) { controls.checkedFlags[ControlId::stopWhenDoneBox] = ticked; }
    void tick() {
        desktop.clock += kTickUs;
        onClickTimer(state, desktop, controls);
    }
    // Ticks until the tool stops by itself, or for at most this long.
    void tickUntilStopped(std::int64_t limitUs = 60'000'000) {
        for (std::int64_t until = desktop.clock + limitUs; running() && desktop.clock < until;) tick();
    }
    void tickFor(std::int64_t us) {
        for (std::int64_t until = desktop.clock + us; running() && desktop.clock < until;) tick();
    }
    Events clicks() const {
        Events found;
        for (const std::string& e : log.events) {
            if (e.rfind("click", 0) == 0) found.push_back(e);
        }
        return found;
    }
    // The status says the board is done with so many pairs removed, in some
    // time: "第2局完成：消除72对，用时18.4秒", "本局完成：消除3对，用时0.1秒，已停止".
    std::int32_t pairsInSummary() {
        const std::string text = status();
        const std::size_t at = text.find("消除");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + std::string("消除").size());
    }
    void expectBoardSummary(const std::string& board, std::int32_t pairs, bool stopped) {
        const std::string text = status();
        const std::string start = board + "完成：消除" + std::to_string(pairs) + "对，用时";
        const std::string end = stopped ? "秒，已停止" : "秒";
        EXPECT_EQ(text.substr(0, start.size()), start) << text;
        EXPECT_TRUE(text.size() > end.size() && text.substr(text.size() - end.size()) == end) << text;
    }
};

TEST_F(RunTest, FirstPairGoesOutAtF4WithALookBetweenItsClicks) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{9, 5}, 4}}));
    press();
    const std::string find = "find QQ游戏 - 连连看角色版";
    EXPECT_EQ(log.events,
              (Events{find, "capture 4660 screen", "period clickTimer 1", "click 127 280 0", "capture 4660 screen",
                      "wait 10", "click 158 280 0", "disable fastestButton", "disable secondsBox",
                      "disable millisecondsBox", "disable speedSlider", "title 已经开始自动点击",
                      std::string("content statusLine ") + statusText(Status::PressToStart)}));
    EXPECT_EQ(state.run.gameWindow, kGame);
    EXPECT_EQ(state.run.gameWindowRect.bottom, 680);
    EXPECT_EQ(state.board.at({1, 1}).typeId, 0) << "the pair is gone from the model";
    EXPECT_EQ(game->removed, 1);
}

// A look that took part of the gap leaves only the rest of the 10 ms to wait.
TEST_F(RunTest, TheLookIsTakenOutOfThePairsTenMilliseconds) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{9, 5}, 4}}));
    desktop.beforeCapture = [this, inner = desktop.beforeCapture] {
        inner();
        desktop.clock += 6'500;  // the copy of the screen takes its time
    };
    press();
    const auto wait = std::find_if(log.events.begin(), log.events.end(),
                                   [](const std::string& e) { return e.rfind("wait", 0) == 0; });
    ASSERT_NE(wait, log.events.end());
    EXPECT_EQ(*wait, "wait 3.500");
}

TEST_F(RunTest, ClicksLandOnTheFourCornerCellsWhereTheGameHasThem) {
    openGame(layoutOf({{{1, 1}, 3}, {{19, 1}, 3}, {{1, 11}, 4}, {{19, 11}, 4}}));
    tickStopBox();
    press();
    tickUntilStopped();
    EXPECT_EQ(clicks(), (Events{"click 127 280 0", "click 685 280 0", "click 127 630 0", "click 685 630 0"}));
    EXPECT_TRUE(game->cleared());
    // Cleared to the end: what the board took instead of "no pair left".
    expectBoardSummary("本局", 2, true);
}

// The scenarios a player's game goes through: every one must end with the
// board cleared and few clicks the game could not use.
struct PlayCase {
    const char* name;
    std::uint32_t seed;
    std::function<void(FakeGame&)> disturb;
    std::int32_t wrongAtMost;
};

// A case names itself in a failure, not as the bytes of its function.
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name << " seed " << c.seed << ", at most " << c.wrongAtMost << " wrong";
}

class RunPlays : public RunTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(RunPlays, ClearsTheBoardWithFewWrongClicks) {
    openGame(testing::clearableLayout(GetParam().seed));
    GetParam().disturb(*game);
    tickStopBox();
    press();
    tickUntilStopped();
    EXPECT_TRUE(game->cleared()) << game->tilesLeft() << " tiles left; status " << status();
    EXPECT_LE(game->wrong, GetParam().wrongAtMost);
    EXPECT_LE(game->clicksWhileFrozen, 6) << "no more than the pairs already on their way";
    // The run counts the pairs it clicked and saw gone; after a dropped
    // click the game pairs a stray selection with the run's next tile, and
    // the two counts part by a pair or two.
    const std::int32_t strays = game->removed - pairsInSummary();
    EXPECT_LE(std::abs(strays), GetParam().wrongAtMost) << status();
    if (GetParam().wrongAtMost == 0) {
        EXPECT_EQ(strays, 0) << status();
    }
    expectBoardSummary("本局", game->removed - strays, true);
    EXPECT_FALSE(controls.disabledFlags[ControlId::millisecondsBox]);
}

std::vector<PlayCase> playCases() {
    std::vector<PlayCase> cases;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        cases.push_back({"undisturbed", seed, [](FakeGame&) {}, 0});
        cases.push_back({"lingering400", seed, [](FakeGame& g) { g.removeDelayUs = 400'000; }, 0});
        for (std::int32_t click : {1, 2, 41, 42, 117, 180}) {
            cases.push_back({"drop", seed, [click](FakeGame& g) { g.dropClicks = {click}; }, 4});
        }
        for (std::int32_t pairs : {1, 30, 77}) {
            cases.push_back({"shuffle", seed, [pairs](FakeGame& g) { g.shuffleAfter = pairs; }, 6});
            cases.push_back({"shuffleLingering400", seed,
                             [pairs](FakeGame& g) {
                                 g.shuffleAfter = pairs;
                                 g.removeDelayUs = 400'000;
                             },
                             8});
        }
        cases.push_back({"twoDrops", seed, [](FakeGame& g) { g.dropClicks = {20, 121}; }, 8});
        // A busy game answers late; Pelmora learns how late and waits for it.
        for (std::int64_t lag : {8'000, 30'000}) {
            cases.push_back({"lagging", seed, [lag](FakeGame& g) { g.answerDelayUs = lag; }, 4});
        }
        // A frozen game is waited out, at any click, however long it sleeps
        // short of giving up on it.
        for (std::int32_t click : {1, 2, 40, 151, 207}) {
            for (std::int64_t sleep : {1'000'000, 1'500'000, 3'000'000}) {
                cases.push_back({"frozen", seed,
                                 [click, sleep](FakeGame& g) {
                                     g.freezeAfterClick = click;
                                     g.freezeForUs = sleep;
                                 },
                                 4});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Field, RunPlays, ::testing::ValuesIn(playCases()),
                         [](const ::testing::TestParamInfo<PlayCase>& info) {
                             return std::string(info.param.name) + "_seed" + std::to_string(info.param.seed) + "_" +
                                    std::to_string(info.index);
                         });

// However the game's answers and a reshuffle fall among the run's pairs, the
// board's summary counts exactly the pairs the game removed: a pair the game
// took and the run took for lost, or saw go in the look that shows the
// reshuffle, is still one of the board's.
struct CountCase {
    std::uint32_t seed;
    std::int32_t shuffleAfter;
    std::int64_t answerDelayUs;
    std::int64_t removeDelayUs;
    std::vector<std::int32_t> dropClicks;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << "seed " << c.seed << ", shuffle after " << c.shuffleAfter << ", answer " << c.answerDelayUs
        << " us late, removal drawn " << c.removeDelayUs << " us, dropped clicks";
    for (std::int32_t click : c.dropClicks) *os << ' ' << click;
}

class RunCounts : public RunTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RunCounts, TheSummaryCountsEveryPairTheGameRemoved) {
    openGame(testing::clearableLayout(GetParam().seed));
    game->shuffleAfter = GetParam().shuffleAfter;
    game->answerDelayUs = GetParam().answerDelayUs;
    game->removeDelayUs = GetParam().removeDelayUs;
    game->dropClicks = GetParam().dropClicks;
    tickStopBox();
    press();
    tickUntilStopped();
    ASSERT_TRUE(game->cleared()) << game->tilesLeft() << " tiles left; status " << status();
    expectBoardSummary("本局", game->removed, true);
}

std::vector<CountCase> countCases() {
    std::vector<CountCase> cases;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        for (std::int32_t shuffle : {1, 30, 77}) {
            for (std::int64_t lag : {0, 8'000, 30'000}) {
                for (std::int64_t lingering : {0, 400'000}) {
                    cases.push_back({seed, shuffle, lag, lingering, {}});
                }
            }
            // Clicks the game does not take, right after the reshuffle: the
            // tile each leaves selected goes with the run's next click.
            cases.push_back({seed, shuffle, 8'000, 0, {2 * shuffle + 3}});
            cases.push_back({seed, shuffle, 8'000, 0, {2 * shuffle + 4, 2 * shuffle + 40}});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Field, RunCounts, ::testing::ValuesIn(countCases()),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                             const CountCase& c = info.param;
                             return "seed" + std::to_string(c.seed) + "_shuffle" + std::to_string(c.shuffleAfter) +
                                    "_lag" + std::to_string(c.answerDelayUs / 1000) + "_linger" +
                                    std::to_string(c.removeDelayUs / 1000) + "_drops" +
                                    std::to_string(c.dropClicks.size()) + "_" + std::to_string(info.index);
                         });

// The contest's props change how the board looks, never what it is: the
// run plays on through tiles turned face-down (from its model), a darkened
// board and tiles dropped on it, with the box ticked, never stopping, never
// taking them for a new deal, and one summary of exactly what the game
// removed.
struct PropCase {
    const char* name;
    std::uint32_t seed;
    std::function<void(FakeGame&)> disturb;
};

class RunPlaysThroughProps : public RunTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(RunPlaysThroughProps, ClearsTheBoardAndSaysOneExactSummary) {
    openGame(testing::clearableLayout(GetParam().seed));
    GetParam().disturb(*game);
    tickStopBox();
    std::vector<std::string> said;
    press();
    for (std::int64_t until = desktop.clock + 60'000'000; running() && desktop.clock < until;) {
        tick();
        if (said.empty() || said.back() != status()) said.push_back(status());
    }
    EXPECT_TRUE(game->cleared()) << game->tilesLeft() << " tiles left; status " << status();
    EXPECT_LE(game->wrong, 3);
    expectBoardSummary("本局", game->removed, true);
    // The board cleared is said, and said again as the run stops on it.
    std::vector<std::string> boards;
    for (const std::string& text : said) {
        const std::string board = text.substr(0, text.find("，已停止"));
        if (text.find("局完成") != std::string::npos && (boards.empty() || boards.back() != board))
            boards.push_back(board);
    }
    const auto summaries = boards.size();
    std::string lines;
    for (const std::string& text : said) lines += "\n  " + text;
    EXPECT_EQ(summaries, 1u) << "one board, one summary; the status said:" << lines;
}

std::vector<PropCase> propCases() {
    std::vector<PropCase> cases;
    for (std::uint32_t seed : {1u, 2u}) {
        for (std::int64_t ms : {500, 2'000, 6'000}) {
            cases.push_back({"faceDown", seed, [ms](FakeGame& g) {
                                 g.faceDownAfter = 30;
                                 g.faceDownForUs = ms * 1000;
                             }});
        }
        for (std::int64_t ms : {1'000, 4'000}) {
            for (std::int32_t percent : {60, 35}) {
                cases.push_back({"dim", seed, [ms, percent](FakeGame& g) {
                                     g.dimAfter = 30;
                                     g.dimForUs = ms * 1000;
                                     g.dimPercent = percent;
                                 }});
            }
        }
        for (const auto& drop : {std::pair{40, 1}, std::pair{40, 8}, std::pair{98, 8}, std::pair{103, 3}}) {
            cases.push_back({"add", seed, [after = drop.first, pairs = drop.second](FakeGame& g) {
                                 g.addAfter = after;
                                 g.addPairs = pairs;
                             }});
        }
        cases.push_back({"faceDownLingering", seed, [](FakeGame& g) {
                             g.faceDownAfter = 20;
                             g.removeDelayUs = 400'000;
                         }});
        cases.push_back({"dimThenFaceDownThenAdd", seed, [](FakeGame& g) {
                             g.dimAfter = 10;
                             g.dimForUs = 1'000'000;
                             g.faceDownAfter = 50;
                             g.addAfter = 80;
                             g.addPairs = 5;
                         }});
        cases.push_back({"shuffleWhileFaceDown", seed, [](FakeGame& g) {
                             g.faceDownAfter = 30;
                             g.shuffleAfter = 31;
                         }});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Contest, RunPlaysThroughProps, ::testing::ValuesIn(propCases()),
                         [](const ::testing::TestParamInfo<PropCase>& info) {
                             return std::string(info.param.name) + "_seed" + std::to_string(info.param.seed) + "_" +
                                    std::to_string(info.index);
                         });

// Clicks lost while the game answers late: the lost streak makes the
// partner's path wait on the last pair sent. The pair is vetted on that same
// view, and a pair taken back is not begun again blindly: no tile is
// clicked over and over (select, deselect, ...).
struct LoopCase {
    std::uint32_t seed;
    std::vector<std::int32_t> drops;
    std::int64_t lagUs;
};

class RunNeverLoops : public RunTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(RunNeverLoops, NoTileIsClickedAgainAndAgain) {
    openGame(testing::clearableLayout(GetParam().seed));
    game->dropClicks = GetParam().drops;
    game->answerDelayUs = GetParam().lagUs;
    tickStopBox();
    press();
    tickUntilStopped();
    const Events sent = clicks();
    std::size_t longest = 0;
    for (std::size_t i = 0, same = 0; i < sent.size(); ++i) {
        const auto point = [&](std::size_t k) { return sent[k].substr(0, sent[k].rfind(' ')); };
        same = i > 0 && point(i) == point(i - 1) ? same + 1 : 1;
        longest = std::max(longest, same);
    }
    EXPECT_LE(longest, 2u) << "a tile clicked again and again";
    EXPECT_TRUE(game->cleared()) << game->tilesLeft() << " tiles left; status " << status();
}

std::vector<LoopCase> loopCases() {
    std::vector<LoopCase> cases;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        for (std::int64_t lag : {8'000, 30'000, 60'000}) {
            cases.push_back({seed, {10}, lag});
            cases.push_back({seed, {11, 13}, lag});
            cases.push_back({seed, {40, 41, 42}, lag});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(LostStreak, RunNeverLoops, ::testing::ValuesIn(loopCases()),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                             return "seed" + std::to_string(info.param.seed) + "_lag" +
                                    std::to_string(info.param.lagUs / 1000) + "_drops" +
                                    std::to_string(info.param.drops.size()) + "_" + std::to_string(info.index);
                         });

// The last click of a board is lost and removals are drawn a while: the
// retry's first click pairs with the tile the game kept selected and clears
// the board. That pair is the board's, and the cleared board gets no click.
TEST_F(RunTest, ALostLastClickStillCountsAndTheClearedBoardGetsNoClick) {
    for (const std::int64_t lingering : {0, 500'000}) {
        for (const std::uint32_t seed : {11u, 12u, 13u}) {
            SCOPED_TRACE(std::to_string(lingering) + " us, seed " + std::to_string(seed));
            log.events.clear();
            state = ProgramState();
            state.hotkeyId = kHotkey;
            controls.periods[ControlId::clickTimer] = 0;
            openGame(testing::clearableLayout(seed, 12, 6));
            game->removeDelayUs = lingering;
            game->dropClicks = {24};
            tickStopBox();
            press();
            tickUntilStopped(20'000'000);
            EXPECT_TRUE(game->cleared()) << game->tilesLeft() << " tiles left";
            EXPECT_EQ(game->wrong, 0) << "no click on the cleared board, none refused";
            expectBoardSummary("本局", game->removed, true);
        }
    }
}

// A game that draws each removal for seconds, longer than a pair is ever
// watched before the game's pace is learnt, at 300 ms a pair: a dozen
// pairs are drawn going at any time, and at the board's end nothing but
// them. The player removes a pair of their own on the way (or not). The
// board is cleared without a click on it once cleared, its one summary
// counts the run's pairs alone (the pairs still drawn are no next deal),
// and the run stops within a look of the board showing empty.
struct LongDrawnCase {
    std::int64_t removalDrawnUs;
    std::int32_t playerAfter;  // the player's pair after so many pairs, 0: none
};

void PrintTo(const LongDrawnCase& c, std::ostream* os) {
    *os << "removals drawn " << c.removalDrawnUs / 1000 << " ms, the player's pair after " << c.playerAfter;
}

class RunEndsALongDrawnBoard : public RunTest, public ::testing::WithParamInterface<LongDrawnCase> {};

TEST_P(RunEndsALongDrawnBoard, CountsExactlyAndStopsOnceTheBoardShowsEmpty) {
    constexpr std::int64_t kPeriodUs = 300'000;
    controls.contents[ControlId::millisecondsBox] = "300";
    openGame(testing::clearableLayout(8));
    game->removeDelayUs = GetParam().removalDrawnUs;
    tickStopBox();
    press();
    bool playerPlayed = false;
    std::int32_t clicksAtTheClear = -1;
    for (const std::int64_t until = desktop.clock + 120'000'000; running() && desktop.clock < until;) {
        desktop.clock += kPeriodUs;
        onClickTimer(state, desktop, controls);
        if (!playerPlayed && GetParam().playerAfter > 0 && game->removed >= GetParam().playerAfter) {
            const auto pair = game->removablePair();
            ASSERT_TRUE(pair.has_value());
            game->playerClicks(pair->first, pair->second);
            playerPlayed = true;
        }
        if (clicksAtTheClear < 0 && game->cleared()) clicksAtTheClear = game->clicks;
    }
    ASSERT_TRUE(game->cleared()) << game->tilesLeft() << " tiles left; status " << status();
    EXPECT_EQ(game->clicks, clicksAtTheClear) << "clicks on the cleared board";
    EXPECT_LE(game->wrong, 1);
    expectBoardSummary("本局", game->removed - (playerPlayed ? 1 : 0), true);
    const std::int64_t shownEmptyUs = game->lastRemovalUs + GetParam().removalDrawnUs;
    EXPECT_LE(desktop.clock - shownEmptyUs, kPeriodUs) << "the stop came this long after the board showed empty";
}

INSTANTIATE_TEST_SUITE_P(Field, RunEndsALongDrawnBoard,
                         ::testing::Values(LongDrawnCase{2'500'000, 0}, LongDrawnCase{3'500'000, 0},
                                           LongDrawnCase{3'500'000, 5}, LongDrawnCase{3'500'000, 60},
                                           LongDrawnCase{4'000'000, 40}, LongDrawnCase{6'000'000, 85},
                                           LongDrawnCase{9'000'000, 20}, LongDrawnCase{9'000'000, 0},
                                           LongDrawnCase{6'000'000, 20}),
                         [](const ::testing::TestParamInfo<LongDrawnCase>& info) {
                             return "drawn" + std::to_string(info.param.removalDrawnUs / 1000) + "ms_player" +
                                    std::to_string(info.param.playerAfter);
                         });

TEST_F(RunTest, ThePropIsNamedWhileItLastsAndTheLineComesBackAfter) {
    openGame(testing::clearableLayout(3));
    game->faceDownAfter = 10;
    game->faceDownForUs = 200'000;
    game->dimAfter = 60;
    game->dimForUs = 200'000;
    tickStopBox();
    press();
    const std::string before = status();
    std::vector<std::string> said;
    while (running() && game->removed < 90) {
        tick();
        if (said.empty() || said.back() != status()) said.push_back(status());
    }
    const Events expected{before, statusText(Status::TilesFaceDown), before, statusText(Status::BoardDimmed), before};
    EXPECT_EQ(said, expected);
}

// Left on across rounds: the panel between two boards is never clicked, and
// each new deal is played from what the game shows.
TEST_F(RunTest, PlaysRoundAfterRoundAndNeverClicksThePanelBetween) {
    openGame(testing::clearableLayout(11));
    tickStopBox(false);
    press();
    std::int32_t removedBefore = 0;
    for (std::uint32_t round = 1; round <= 3; ++round) {
        tickFor(20'000'000);
        ASSERT_TRUE(game->cleared()) << "round " << round << ": " << game->tilesLeft() << " tiles left";
        ASSERT_TRUE(running()) << "the box is unticked: it keeps watching";
        game->showPanel();
        const std::size_t clicksBefore = clicks().size();
        tickFor(1'500'000);
        EXPECT_EQ(clicks().size(), clicksBefore) << "round " << round << ": the panel was clicked";
        expectBoardSummary("第" + std::to_string(round) + "局", game->removed - removedBefore, false);
        removedBefore = game->removed;
        game->deal(testing::clearableLayout(11 + round));
    }
    EXPECT_EQ(game->wrong, 0);
}

// The next deal comes the moment a board is cleared, or a little later,
// with no panel between: each board's summary still counts its last pair.
TEST_F(RunTest, EachBoardCountsItsLastPairHoweverSoonTheNextDealComes) {
    for (const std::int64_t dealAfterUs : {0, 40'000, 300'000}) {
        SCOPED_TRACE(dealAfterUs);
        log.events.clear();
        state = ProgramState();
        state.hotkeyId = kHotkey;
        controls.periods[ControlId::clickTimer] = 0;
        openGame(testing::clearableLayout(11, 20, 8));
        tickStopBox(false);
        std::uint32_t round = 1;
        std::int64_t clearedAtUs = -1;
        std::vector<std::int32_t> removedBy{0};
        desktop.beforeCapture = [&, inner = desktop.beforeCapture] {
            inner();
            if (round >= 3 || !game->cleared()) return;
            if (clearedAtUs < 0) clearedAtUs = desktop.clock;
            if (desktop.clock - clearedAtUs < dealAfterUs) return;
            removedBy.push_back(game->removed);
            clearedAtUs = -1;
            game->deal(testing::clearableLayout(11 + round++, 20, 8));
        };
        if (dealAfterUs == 0) {
            desktop.afterClick = [&] {
                if (round >= 3 || !game->cleared()) return;
                removedBy.push_back(game->removed);
                game->deal(testing::clearableLayout(11 + round++, 20, 8));
            };
        }
        std::vector<std::string> said;
        press();
        for (std::int64_t until = desktop.clock + 30'000'000; running() && desktop.clock < until;) {
            tick();
            if (said.empty() || said.back() != status()) said.push_back(status());
            if (round == 3 && game->cleared() && status().rfind("第3局", 0) == 0) break;
        }
        removedBy.push_back(game->removed);
        ASSERT_EQ(removedBy.size(), 4u);
        std::vector<std::string> summaries;
        for (const std::string& text : said) {
            if (text.find("局完成") != std::string::npos) summaries.push_back(text.substr(0, text.find("，用时")));
        }
        std::vector<std::string> expected;
        for (std::size_t r = 1; r <= 3; ++r) {
            expected.push_back("第" + std::to_string(r) + "局完成：消除" +
                               std::to_string(removedBy[r] - removedBy[r - 1]) + "对");
        }
        EXPECT_EQ(summaries, expected);
        desktop.afterClick = nullptr;
    }
}

TEST_F(RunTest, AGameFrozenForGoodStopsTheToolWithoutAStormOfClicks) {
    openGame(testing::clearableLayout(4));
    game->freezeAfterClick = 30;
    game->freezeForUs = 30'000'000;
    tickStopBox();
    press();
    tickFor(20'000'000);
    EXPECT_FALSE(running());
    EXPECT_EQ(status(), statusText(Status::ClicksNotTaken));
    EXPECT_LE(game->clicksWhileFrozen, 6);
    EXPECT_LT(desktop.clock, 10'000'000) << "stopped within seconds of the freeze";
}

// Every earlier pair seen answered and none lost: the game holds nothing
// selected but the last pair's first tile, so its partner goes 10 ms after
// it as any other pair's does, with no wait for the game.
TEST_F(RunTest, TheLastPairGoesAsAnyOtherWhenEveryEarlierPairWasAnswered) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{9, 5}, 4}}));
    tickStopBox();
    press();
    tickUntilStopped();
    ASSERT_TRUE(game->cleared());
    const auto third = std::find(log.events.begin(), log.events.end(), "click 251 420 0");
    const auto fourth = std::find(log.events.begin(), log.events.end(), "click 375 420 0");
    ASSERT_LT(third, fourth);
    Events waits;
    std::copy_if(third, fourth, std::back_inserter(waits),
                 [](const std::string& e) { return e.rfind("wait", 0) == 0; });
    EXPECT_EQ(waits, Events{"wait 10"});
}

// The last pair's first click pairs with a tile the game still held
// selected after a lost click, and clears the board: a panel follows. The
// partner is not clicked: it would land on the panel.
TEST_F(RunTest, TheLastPairsSecondClickWaitsForTheGameAndSparesAPanel) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{9, 5}, 4}}));
    game->dropClicks = {4};  // the last pair's partner: its first tile stays selected
    tickStopBox(false);
    desktop.afterClick = [this] {
        if (game->cleared()) game->showPanel();
    };
    press();
    tickFor(3'000'000);
    ASSERT_TRUE(game->cleared());
    EXPECT_EQ(game->wrong, 0) << "no click on the panel, no click on an empty cell";
}

// The same, and the click that clears the board freezes the game: the
// screen goes on showing the board as it was, with the partner there to
// click. The partner waits for a game that answers, and then sees the panel.
TEST_F(RunTest, TheLastPairsSecondClickWaitsOutAGameFrozenByTheClickThatClearedIt) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{9, 5}, 4}}));
    game->dropClicks = {4};
    game->freezeAfterClick = 7;  // the click that clears the board (the fake draws no selection)
    game->freezeForUs = 1'200'000;
    tickStopBox(false);
    desktop.onClick = [this, answer = desktop.onClick](std::int32_t x, std::int32_t y) {
        const Bitmap before = desktop.images[kGame];
        answer(x, y);
        if (game->frozen()) desktop.images[kGame] = before;  // a frozen game draws nothing
    };
    desktop.beforeCapture = [this, inner = desktop.beforeCapture, panel = false]() mutable {
        inner();
        if (panel || game->frozen() || !game->cleared()) return;
        game->showPanel();
        panel = true;
    };
    press();
    tickFor(8'000'000);
    ASSERT_TRUE(game->cleared());
    EXPECT_EQ(game->clicks, 7);
    EXPECT_EQ(game->clicksWhileFrozen, 0);
    EXPECT_EQ(game->wrong, 0) << "no click on the panel";
    expectBoardSummary("第1局", 2, false);
}

// F4 may catch the game drawing over its board (pairs of the run just
// stopped still being removed, for up to a second each, a selection): the
// look is taken again while the picture changes, and the run starts as soon
// as the board shows. Something that stays no board for longer than a
// removal is drawn, or that keeps changing for 2.5 s, is refused.
TEST_F(RunTest, F4WhileTheGameDrawsOverItsBoardStartsOnceTheBoardShows) {
    struct Case {
        std::int64_t boardAfterUs;
        std::int64_t changesEveryUs;  // 0: the picture stays as it is until the board shows
        bool starts;
    };
    const Case cases[] = {
        {50'000, 0, true},          {250'000, 0, true},    {500'000, 0, true},
        {900'000, 0, true},         {1'000'000, 0, true},  {1'600'000, 300'000, true},
        {2'200'000, 150'000, true}, {2'000'000, 0, false}, {4'000'000, 100'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boardAfterUs) + " changing every " + std::to_string(c.changesEveryUs));
        log.events.clear();
        state = ProgramState();
        state.hotkeyId = kHotkey;
        controls.periods[ControlId::clickTimer] = 0;
        openGame(testing::clearableLayout(5));
        game->showPanel();
        const std::int64_t pressAt = desktop.clock;
        const std::int64_t boardAt = pressAt + c.boardAfterUs;
        desktop.afterWait = [&] {
            if (desktop.clock >= boardAt) return game->showBoard();
            // Another pair's removal drawn over the panel's place.
            const std::int64_t step = c.changesEveryUs > 0 ? (desktop.clock - pressAt) / c.changesEveryUs : 0;
            desktop.images[kGame].setPixel(300, 300, static_cast<std::int32_t>(0x101010 * (step % 8)));
        };
        press();
        desktop.afterWait = nullptr;
        EXPECT_EQ(running(), c.starts) << status();
        if (!c.starts) {
            EXPECT_EQ(status(), statusText(Status::NotABoard));
            EXPECT_TRUE(clicks().empty());
            continue;
        }
        tickStopBox();
        tickUntilStopped();
        EXPECT_TRUE(game->cleared());
        EXPECT_EQ(game->wrong, 0);
    }
}

TEST_F(RunTest, APanelAtF4IsNoBoardAndTeachesNothing) {
    openGame(testing::emptyLayout());
    game->showPanel();
    press();
    EXPECT_FALSE(running());
    EXPECT_EQ(status(), statusText(Status::NotABoard));
    EXPECT_TRUE(state.blankTile.empty()) << "a flat patch of the panel is no empty cell";
    EXPECT_TRUE(clicks().empty());

    game->deal(testing::clearableLayout(5));
    press();
    EXPECT_TRUE(running());
    EXPECT_EQ(state.blankTile, testing::makeTile(0).exportData());
}

// The panel comes over a board that still has tiles (the round's time ran
// out): nothing is clicked, and with the box ticked the tool stops.
TEST_F(RunTest, APanelOverABoardInPlayIsNotPlayed) {
    openGame(testing::clearableLayout(8));
    tickStopBox();
    press();
    tickFor(200'000);
    game->showPanel();
    tick();  // the pair under way may still go out
    const std::size_t clicksBefore = clicks().size();
    tickUntilStopped();
    EXPECT_LE(clicks().size(), clicksBefore + 1);
    EXPECT_EQ(status(), statusText(Status::BoardNotReadable));
}

// Another window comes over the board (a pop-up, a menu, a window dragged
// across): the run sends no click while it lies there and says it waits;
// once the board shows again it looks and goes on, and clears the board.
// Only a cover that lasts ends the run, with the usual text.
TEST_F(RunTest, AWindowOverTheBoardPausesTheRunUntilItGoes) {
    struct Case {
        const char* name;
        std::int64_t coveredUs;
        bool stops;
    };
    const Case cases[] = {
        {"a moment", 200'000, false},
        {"two seconds", 2'000'000, false},
        {"four and a half seconds", 4'500'000, false},
        {"for good", 60'000'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.events.clear();
        state = ProgramState();
        state.hotkeyId = kHotkey;
        controls.periods[ControlId::clickTimer] = 0;
        openGame(testing::clearableLayout(8));
        tickStopBox();
        press();
        tickFor(100'000);
        desktop.covers = {{0x99, false}};
        game->showPanel();  // the covering window's pixels
        tick();             // the pair under way may still go out
        const std::size_t clicksBefore = clicks().size();
        tickFor(std::min<std::int64_t>(c.coveredUs, 5'000'000) - kTickUs);
        EXPECT_EQ(clicks().size(), clicksBefore) << "no click while the board is covered";
        if (c.stops) {
            tickFor(c.coveredUs);
            EXPECT_FALSE(running());
            EXPECT_EQ(status(), statusText(Status::CoveredWhileClicking));
            EXPECT_EQ(clicks().size(), clicksBefore);
            continue;
        }
        EXPECT_TRUE(running());
        EXPECT_EQ(controls.windowTitle, "已经开始自动点击");
        EXPECT_EQ(status(), statusText(Status::WaitingForBoard));
        desktop.covers.clear();
        game->showBoard();
        tickFor(100'000);
        EXPECT_EQ(status(), statusText(Status::PressToStart)) << "the wait is over";
        tickUntilStopped();
        EXPECT_TRUE(game->cleared());
        EXPECT_LE(game->wrong, 2);
    }
}

// What the player is told while the run waits for the board (a report
// saved from the system menu, say) is not wiped out when the wait ends;
// only the waiting text gives way to the running one.
TEST_F(RunTest, AStatusShownDuringACoverStaysWhenTheBoardShowsAgain) {
    openGame(testing::clearableLayout(8));
    tickStopBox();
    press();
    tickFor(100'000);
    desktop.covers = {{0x99, false}};
    game->showPanel();
    tickFor(500'000);
    ASSERT_EQ(status(), statusText(Status::WaitingForBoard));
    controls.setContent(ControlId::statusLine, "棋盘图片已保存到：C:\\Pelmora 棋盘");
    desktop.covers.clear();
    game->showBoard();
    tickFor(100'000);
    EXPECT_TRUE(running());
    EXPECT_EQ(status(), "棋盘图片已保存到：C:\\Pelmora 棋盘");
    // Told before the next cover, it comes back when that wait ends.
    desktop.covers = {{0x99, false}};
    game->showPanel();
    tickFor(500'000);
    ASSERT_EQ(status(), statusText(Status::WaitingForBoard));
    desktop.covers.clear();
    game->showBoard();
    tickFor(100'000);
    EXPECT_EQ(status(), "棋盘图片已保存到：C:\\Pelmora 棋盘");
    tickUntilStopped();
    EXPECT_TRUE(game->cleared());
}

// A window comes over the board between the two clicks of a pair: the
// partner is withheld and the first tile stays selected in the game. Once
// the board shows again the pair is finished with its partner alone (a
// click on the selected tile would take it back), with no wrong click.
TEST_F(RunTest, APairCutByACoverIsFinishedWithItsPartner) {
    openGame(testing::clearableLayout(8));
    tickStopBox();
    press();
    tickFor(100'000);
    std::int32_t clicksSeen = 0;
    desktop.afterClick = [&] {
        if (++clicksSeen != 1) return;
        desktop.covers = {{0x99, false}};
        game->showPanel();
    };
    tick();
    desktop.afterClick = nullptr;
    ASSERT_EQ(clicksSeen, 1) << "the partner is withheld";
    tickFor(300'000);
    desktop.covers.clear();
    game->showBoard();
    tickUntilStopped();
    EXPECT_TRUE(game->cleared());
    EXPECT_EQ(game->wrong, 0);
}

// A window came over a click's point as the system delivered it, and the
// desktop dropped the click. A dropped first click gets no partner (it would
// select a tile alone); a dropped partner leaves the first tile selected,
// and the pair is finished before any other click. Either way the run waits
// for the board, then clears it without a wrong click.
TEST_F(RunTest, AClickDroppedAtDeliveryLeavesNoTileSelectedAlone) {
    struct Case {
        const char* name;
        int dropClick;  // 1: the pair's first click, 2: its partner
        std::size_t clicksSent;
    };
    for (const Case& c : {Case{"first click", 1, 1}, Case{"partner", 2, 2}}) {
        SCOPED_TRACE(c.name);
        log.events.clear();
        state = ProgramState();
        state.hotkeyId = kHotkey;
        controls.periods[ControlId::clickTimer] = 0;
        openGame(testing::clearableLayout(8));
        tickStopBox();
        press();
        tickFor(100'000);
        const std::size_t clicksBefore = clicks().size();
        // That click never reaches the game: the desktop counts it dropped.
        int clickOfPair = 0;
        const auto answer = desktop.onClick;
        desktop.onClick = [&](std::int32_t x, std::int32_t y) {
            if (++clickOfPair != c.dropClick) return answer(x, y);
            ++desktop.dropped;
        };
        tick();
        desktop.onClick = answer;
        ASSERT_EQ(clicks().size(), clicksBefore + c.clicksSent);
        EXPECT_TRUE(running());
        EXPECT_EQ(status(), statusText(Status::WaitingForBoard));
        tickUntilStopped();
        EXPECT_TRUE(game->cleared());
        EXPECT_EQ(game->wrong, 0);
    }
}

// A window of Pelmora's own over the board (the system menu the player opens
// for "保存棋盘图片") is no cover: the run waits for it to go.
TEST_F(RunTest, PelmorasOwnWindowOverTheBoardDoesNotStopTheTool) {
    openGame(testing::clearableLayout(8));
    tickStopBox(false);
    press();
    tickFor(100'000);
    desktop.covers = {{0x77, true}};
    desktop.ownWindowMoves = false;  // a menu cannot step aside
    game->showPanel();               // the menu's pixels
    tickFor(1'000'000);
    EXPECT_TRUE(running()) << status();
}

TEST_F(RunTest, AGameThatTakesNoClicksStopsTheTool) {
    openGame(testing::clearableLayout(4));
    for (std::int32_t n = 1; n <= 400; ++n) game->dropClicks.push_back(n);
    press();
    tickUntilStopped();
    EXPECT_FALSE(running());
    EXPECT_EQ(status(), statusText(Status::ClicksNotTaken));
    EXPECT_LE(clicks().size(), 60u) << "it stops within a third of a second";
}

// A run belongs to the game window F4 found: when it closes, a second game
// window with the same title is not taken over.
TEST_F(RunTest, ARunStaysWithItsGameWindow) {
    openGame(testing::clearableLayout(6));
    tickStopBox(false);
    press();
    tickFor(100'000);
    desktop.views.erase(kGame);
    desktop.showWindow("QQ游戏 - 连连看角色版", 5000, WindowRect{100, 80, 900, 680},
                       testing::makeCapture(testing::clearableLayout(7)));
    const std::size_t clicksBefore = clicks().size();
    tickFor(2'000'000);
    EXPECT_EQ(clicks().size(), clicksBefore);
    EXPECT_FALSE(running());
    EXPECT_EQ(status(), statusText(Status::GameClosedWhileClicking));
}

// Every click is checked against the game window as it stands right then;
// a click that would land anywhere else is not sent: the tool stops, or
// waits while another window lies at the point.
TEST_F(RunTest, NeverClicksAnythingButTheGame) {
    struct Case {
        const char* name;
        std::function<void(FakeDesktop&)> arrange;
        Status status;
    };
    const std::vector<Case> cases = {
        {"closed", [](FakeDesktop& d) { d.views.clear(); }, Status::GameClosedWhileClicking},
        {"minimised", [](FakeDesktop& d) { d.views[kGame].minimized = true; }, Status::GameMinimizedWhileClicking},
        {"hidden on its way out", [](FakeDesktop& d) { d.views[kGame].visible = false; },
         Status::GameClosedWhileClicking},
        {"covered",
         [](FakeDesktop& d) { d.windowAtPoint = [](std::int32_t, std::int32_t) { return WindowHandle{0x99}; }; },
         Status::WaitingForBoard},
        {"moved off every window",
         [](FakeDesktop& d) { d.windowAtPoint = [](std::int32_t, std::int32_t) { return WindowHandle{0}; }; },
         Status::WaitingForBoard},
    };
    for (const Case& c : cases) {
        EventLog caseLog;
        FakeDesktop caseDesktop{caseLog};
        FakeControls caseControls{caseLog};
        FakeGame caseGame(caseDesktop, kGame, kGameRect,
                          layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{7, 7}, 4}, {{9, 7}, 4}}));
        ProgramState caseState;
        caseState.hotkeyId = kHotkey;
        onHotkey(caseState, caseDesktop, caseControls, kHotkey, 0);
        ASSERT_EQ(caseGame.removed, 1) << c.name;
        c.arrange(caseDesktop);
        caseLog.events.clear();
        caseDesktop.clock += kTickUs;
        onClickTimer(caseState, caseDesktop, caseControls);
        for (const std::string& e : caseLog.events) EXPECT_NE(e.rfind("click", 0), 0u) << c.name << ": " << e;
        EXPECT_EQ(caseControls.contents[ControlId::statusLine], statusText(c.status)) << c.name;
        if (c.status == Status::WaitingForBoard) {
            // Another window at the point waits, clicking nothing, and one
            // that stays ends the run.
            for (std::int32_t t = 0; t < 2500 && caseControls.periods[ControlId::clickTimer] != 0; ++t) {
                caseDesktop.clock += kTickUs;
                onClickTimer(caseState, caseDesktop, caseControls);
            }
            for (const std::string& e : caseLog.events) EXPECT_NE(e.rfind("click", 0), 0u) << c.name << ": " << e;
            EXPECT_EQ(caseControls.contents[ControlId::statusLine], statusText(Status::CoveredWhileClicking)) << c.name;
        }
        EXPECT_EQ(caseControls.periods[ControlId::clickTimer], 0) << c.name;
        EXPECT_FALSE(caseControls.disabledFlags[ControlId::millisecondsBox]) << c.name;
        EXPECT_EQ(caseControls.windowTitle, "已经停止自动点击") << c.name;
        EXPECT_EQ(caseState.board.at({7, 7}).typeId != 0, true)
            << c.name << ": the model keeps the pair it did not remove";
    }
}

TEST_F(RunTest, AGameThatGoesBetweenThePairsClicksWithholdsTheSecond) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}}));
    desktop.afterClick = [this] { desktop.views.clear(); };  // closed right after the first click
    press();
    EXPECT_EQ(clicks(), (Events{"click 127 280 0"}));
    EXPECT_EQ(status(), statusText(Status::GameClosedWhileClicking));
    EXPECT_FALSE(running());
}

// A moved or resized game is followed: clicks are placed from where it
// stands now. Its clicks still on their way land where it stood, so after a
// move the board is read afresh once the game has settled.
TEST_F(RunTest, ClicksFollowAGameThatWasMovedOrResized) {
    struct Case {
        const char* name;
        WindowRect rect;
        Events clicks;
    };
    for (const Case& c : {Case{"moved", WindowRect{400, 300, 1200, 900}, {"click 551 640 0", "click 582 640 0"}},
                          Case{"resized", WindowRect{100, 80, 700, 500}, {"click 251 420 0", "click 282 420 0"}}}) {
        EventLog caseLog;
        FakeDesktop caseDesktop{caseLog};
        FakeControls caseControls{caseLog};
        FakeGame caseGame(caseDesktop, kGame, kGameRect,
                          layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{6, 5}, 4}}));
        ProgramState caseState;
        caseState.hotkeyId = kHotkey;
        onHotkey(caseState, caseDesktop, caseControls, kHotkey, 0);
        caseDesktop.views[kGame].rect = c.rect;
        caseLog.events.clear();
        caseDesktop.clock += kTickUs;
        onClickTimer(caseState, caseDesktop, caseControls);
        EXPECT_TRUE(std::none_of(caseLog.events.begin(), caseLog.events.end(),
                                 [](const std::string& e) { return e.rfind("click", 0) == 0; }))
            << c.name << ": nothing is clicked right after the change";
        caseDesktop.clock += 500'000;
        caseLog.events.clear();
        onClickTimer(caseState, caseDesktop, caseControls);
        Events sent;
        std::copy_if(caseLog.events.begin(), caseLog.events.end(), std::back_inserter(sent),
                     [](const std::string& e) { return e.rfind("click", 0) == 0; });
        EXPECT_EQ(sent, c.clicks) << c.name;
        EXPECT_EQ(caseState.run.gameWindowRect.right, c.rect.right) << c.name;
        EXPECT_NE(caseControls.periods[ControlId::clickTimer], 0) << c.name;
    }
}

TEST_F(RunTest, ASystemThatDropsTheClicksStopsTheTool) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}}));
    desktop.clicksTaken = false;
    press();
    EXPECT_EQ(clicks().size(), 1u);
    EXPECT_EQ(status(), statusText(Status::GameElevated));
    EXPECT_FALSE(running());
}

TEST_F(RunTest, ClicksAStretchedGameAtItsPhysicalPoints) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}}));
    desktop.views[kGame].monitorDpi = 144;  // 150 %
    desktop.onClick = nullptr;              // the fake game does not map stretched points
    press();
    // (27, 200) and (58, 200) in the game's own pixels, centred at 1.5x.
    EXPECT_EQ(clicks(), (Events{"click 141 380 0", "click 187 380 0"}));
}

struct StopBoxCase {
    const char* name;
    bool ticked;
};

void PrintTo(const StopBoxCase& c, std::ostream* os) { *os << c.name; }

class RunStopBox : public RunTest, public ::testing::WithParamInterface<StopBoxCase> {};

// A board with tiles but no removable pair: the tool stops by itself only
// when the box is ticked, and only after the game has shown it steady.
TEST_P(RunStopBox, StopsByItselfOnlyWhenTheBoxIsTicked) {
    openGame(layoutOf({{{1, 1}, 3},
                       {{3, 1}, 3},
                       {{2, 1}, 4},
                       {{1, 2}, 5},
                       {{2, 2}, 6},
                       {{3, 2}, 7},
                       {{10, 10}, 4},
                       {{12, 10}, 5},
                       {{14, 10}, 6},
                       {{16, 10}, 7}}));
    tickStopBox(GetParam().ticked);
    press();
    tickFor(2'000'000);
    EXPECT_EQ(running(), !GetParam().ticked);
    // The planner clears this board (its five pairs in the order that frees
    // the walled-in 4): the status says what it took, named by round when
    // the run goes on.
    expectBoardSummary(GetParam().ticked ? "本局" : "第1局", 5, GetParam().ticked);
    EXPECT_EQ(game->wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunStopBox,
                         ::testing::Values(StopBoxCase{"Ticked", true}, StopBoxCase{"Unticked", false}),
                         [](const ::testing::TestParamInfo<StopBoxCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RunTest, WhileIdleWithoutTheStopBoxItLooksAtMostEveryHalfSecond) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}}));
    press();
    tickFor(300'000);  // the pair is confirmed gone and the board shown steady
    auto looks = [&](std::int64_t us) {
        log.events.clear();
        tickFor(us);
        return std::count(log.events.begin(), log.events.end(), "capture 4660 screen");
    };
    EXPECT_LE(looks(1'000'000), 3);
    EXPECT_GE(looks(1'000'000), 1);
    EXPECT_TRUE(running());
}

// The player clears a pair by hand: the tool carries on from the board as
// it is. The pair it had already begun (its first click comes before the
// look) is the one click the game cannot use.
TEST_F(RunTest, ThePlayersOwnMovesAreSeenAndPlayedAround) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{9, 5}, 4}, {{1, 9}, 5}, {{19, 9}, 5}}));
    tickStopBox();
    press();
    // The player removes the 4s.
    desktop.onClick(100 + 5 * 31 - 4, 80 + 5 * 35 + 165);
    desktop.onClick(100 + 9 * 31 - 4, 80 + 5 * 35 + 165);
    tickUntilStopped();
    EXPECT_TRUE(game->cleared());
    EXPECT_LE(game->wrong, 1);
}

}  // namespace
}  // namespace pelmora
