// The run, against a fake game: Whole boards and rounds: cleared with few wrong clicks, every pair counted once, props
// played through, no loop, the stop box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "clearable_layout.h"
#include "run_session.h"

namespace pelmora {
namespace {

using testing::Events;
using testing::FakeGame;
using testing::kHotkey;
using testing::layoutOf;
using testing::RunTest;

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

// A reshuffle that lands at any moment around a pair's clicks, over tiles
// that move and a selection drawn over its tile: clicks planned on the old
// board reach the new one, each rejected click leaves its tile selected, and
// the game pairs tiles of two of the run's pairs. Whatever the game paired,
// the summary counts exactly the pairs the run's clicks removed.
struct ShuffleMomentCase {
    const char* moment;
    std::int32_t afterClick;  // the run's clicks; pair 30's are the 59th and the 60th
    std::int64_t delayUs;
    std::int64_t drawnLateUs = 0;
};

class RunCountsAReshuffleAtAnyMoment
    : public RunTest,
      public ::testing::WithParamInterface<std::tuple<std::uint32_t, bool, ShuffleMomentCase>> {};

TEST_P(RunCountsAReshuffleAtAnyMoment, TheSummaryCountsThePairsTheClicksRemoved) {
    const auto& [seed, selectionDrawn, moment] = GetParam();
    openGame(testing::clearableLayout(seed));
    game->shuffleMoves = true;
    game->drawSelection = selectionDrawn;
    game->shuffleAtClick = moment.afterClick;
    game->shuffleDelayUs = moment.delayUs;
    game->shuffleDrawnLateUs = moment.drawnLateUs;
    tickStopBox();
    press();
    tickUntilStopped();
    ASSERT_TRUE(game->cleared()) << game->tilesLeft() << " tiles left; status " << status();
    expectBoardSummary("本局", game->removed, true);
}

const ShuffleMomentCase kShuffleMoments[] = {
    {"beforeTheFirstClick", 58, 1'000},
    {"betweenTheClicks", 59, 0},
    {"betweenTheClicksLate", 59, 6'000},
    {"atTheSecondClick", 60, 0},
    {"0_5msAfter", 60, 500},
    {"1msAfter", 60, 1'000},
    {"1_5msAfter", 60, 1'500},
    {"2msAfter", 60, 2'000},
    {"afterTheLook", 60, 4'000},
    {"wellAfterTheLook", 60, 9'000},
    // Drawn late, the rearranged board shows only after the run has clicked
    // a few pairs on the old one.
    {"1msAfterDrawnLate", 60, 1'000, 30'000},
    {"1msAfterDrawnLater", 60, 1'000, 45'000},
};

std::string shuffleMomentName(
    const ::testing::TestParamInfo<std::tuple<std::uint32_t, bool, ShuffleMomentCase>>& info) {
    const ShuffleMomentCase& moment = std::get<2>(info.param);
    return std::string(moment.moment) + "_seed" + std::to_string(std::get<0>(info.param)) +
           (std::get<1>(info.param) ? "_selectionDrawn" : "");
}

INSTANTIATE_TEST_SUITE_P(AroundPair30, RunCountsAReshuffleAtAnyMoment,
                         ::testing::Combine(::testing::Values(1u, 2u, 3u, 4u), ::testing::Bool(),
                                            ::testing::ValuesIn(kShuffleMoments)),
                         shuffleMomentName);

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
