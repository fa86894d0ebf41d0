// The contest's props as a contest mixes them, played through the fake game
// to the end of the board: new tiles on the last pair and on cells never
// seen empty, a reshuffle under the backs, a dim of 10 % and darker, a dim
// with removals drawn going, a mirrored board, a pair the game removes by
// itself, a fog over half the board and a colour wash. Every board is
// cleared, with few wrong clicks and one summary of exactly the pairs the
// run's clicks removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "clearable_layout.h"
#include "fake_game.h"
#include "game_session.h"
#include "ui/run_events.h"

namespace pelmora {
namespace {

using testing::FakeGame;

// At the fastest speed a tick is due again as soon as the last one ended.
constexpr std::int64_t kTickUs = 2'500;

struct RoundTwoCase {
    const char* name;
    std::uint32_t seed;
    std::function<void(FakeGame&)> disturb;
    std::int32_t mostWrong = 3;
    // The longest the run may go without a click while the game shows a
    // board it can play; 0 when not judged.
    std::int64_t longestPauseUs = 0;
};

void PrintTo(const RoundTwoCase& c, std::ostream* os) {
    *os << c.name << " seed " << c.seed << ", at most " << c.mostWrong << " wrong";
    if (c.longestPauseUs > 0) *os << ", no pause over " << c.longestPauseUs / 1000 << " ms";
}

class RunPlaysRoundTwoProps : public testing::GameSession, public ::testing::WithParamInterface<RoundTwoCase> {
protected:
    RunPlaysRoundTwoProps() {
        controls.contents[ControlId::millisecondsBox] = "1";
        controls.checkedFlags[ControlId::stopWhenDoneBox] = true;
    }
    std::int32_t pairsInSummary() {
        const std::string text = status();
        const std::size_t at = text.find("消除");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + std::string("消除").size());
    }
};

TEST_P(RunPlaysRoundTwoProps, ClearsTheBoardAndCountsOnlyItsOwnPairs) {
    const RoundTwoCase& c = GetParam();
    openGame(testing::clearableLayout(c.seed));
    c.disturb(*game);
    std::int64_t lastClickUs = 0;
    std::int64_t longestPauseUs = 0;
    desktop.afterClick = [&] {
        if (lastClickUs > 0) longestPauseUs = std::max(longestPauseUs, desktop.clock - lastClickUs);
        lastClickUs = desktop.clock;
    };
    std::vector<std::string> said;
    press();
    for (std::int64_t until = desktop.clock + 60'000'000; running() && desktop.clock < until;) {
        desktop.clock += kTickUs;
        onClickTimer(state, desktop, controls);
        if (said.empty() || said.back() != status()) said.push_back(status());
    }
    std::string lines;
    for (const std::string& text : said) lines += "\n  " + text;
    EXPECT_TRUE(game->cleared()) << game->tilesLeft() << " tiles left; the status said:" << lines;
    EXPECT_LE(game->wrong, c.mostWrong);
    EXPECT_EQ(pairsInSummary(), game->removedByClicks()) << "the status said:" << lines;
    EXPECT_NE(status().find("本局完成"), std::string::npos) << status();
    if (c.longestPauseUs > 0) {
        EXPECT_LE(longestPauseUs, c.longestPauseUs);
    }
}

std::vector<RoundTwoCase> roundTwoCases() {
    std::vector<RoundTwoCase> cases;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        // New tiles while one pair is left, on any empty cell or on the cells
        // of the pair just removed, drawn going or not.
        for (std::int32_t pairs : {1, 5}) {
            for (bool onRemoved : {false, true}) {
                for (std::int64_t linger : {0, 300'000}) {
                    cases.push_back({"addOnLastPair", seed, [=](FakeGame& g) {
                                         g.addAfter = 103;
                                         g.addPairs = pairs;
                                         g.addOnRemovedCells = onRemoved;
                                         g.removeDelayUs = linger;
                                     }});
                }
            }
        }
        cases.push_back({"addOnCellsNeverSeenEmpty", seed, [](FakeGame& g) {
                             g.addAfter = 1;
                             g.addPairs = 1;
                             g.addOnRemovedCells = true;
                         }});
        cases.push_back({"addOnTilesDrawnGoing", seed, [](FakeGame& g) {
                             g.addAfter = 20;
                             g.addPairs = 10;
                             g.addOnRemovedCells = true;
                             g.removeDelayUs = 400'000;
                         }});
        cases.push_back({"shuffleUnderTheBacks", seed,
                         [](FakeGame& g) {
                             g.shuffleAfter = 25;
                             g.shuffleMoves = true;
                             g.faceDownAfter = 25;
                             g.faceDownForUs = 3'000'000;
                         },
                         6});
        for (std::int32_t percent : {10, 5}) {
            cases.push_back({"darkDim", seed, [percent](FakeGame& g) {
                                 g.dimAfter = 30;
                                 g.dimPercent = percent;
                                 g.dimForUs = 4'000'000;
                             }});
        }
        cases.push_back({"dimWithRemovalsDrawnGoing", seed, [](FakeGame& g) {
                             g.dimAfter = 20;
                             g.dimForUs = 5'000'000;
                             g.removeDelayUs = 400'000;
                         }});
        cases.push_back({"mirrorTwice", seed,
                         [](FakeGame& g) {
                             g.mirrorAfter = {40, 70};
                             g.mirrorForUs = 400'000;
                         },
                         2});
        cases.push_back({"mirrorLong", seed,
                         [](FakeGame& g) {
                             g.mirrorAfter = {20};
                             g.mirrorForUs = 3'000'000;
                         },
                         2});
        cases.push_back({"bombOfTheSelectedTile", seed,
                         [](FakeGame& g) {
                             g.bombAfter = 30;
                             g.bombSelected = true;
                         },
                         1});
        cases.push_back({"bombOfAnyPair", seed, [](FakeGame& g) { g.bombAfter = 30; }, 1});
        cases.push_back({"fogOverHalfTheBoard", seed,
                         [](FakeGame& g) {
                             g.fogAfter = 30;
                             g.fogForUs = 4'000'000;
                             g.fogPercent = 30;
                         },
                         3, 1'000'000});
        cases.push_back({"tint", seed,
                         [](FakeGame& g) {
                             g.tintAfter = 30;
                             g.tintForUs = 3'000'000;
                             g.tintPercent = 40;
                         },
                         3, 1'000'000});
        cases.push_back({"tintOnTheLastPair", seed,
                         [](FakeGame& g) {
                             g.tintAfter = 103;
                             g.tintForUs = 3'000'000;
                         },
                         3, 1'000'000});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Contest, RunPlaysRoundTwoProps, ::testing::ValuesIn(roundTwoCases()),
                         [](const ::testing::TestParamInfo<RoundTwoCase>& info) {
                             return std::string(info.param.name) + "_seed" + std::to_string(info.param.seed) + "_" +
                                    std::to_string(info.index);
                         });

}  // namespace
}  // namespace pelmora
