// The account's own rules, apart from the looks that feed it: how what a
// look saw adds up, and how a new deal closes one board and opens the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/pair_account.h"

namespace pelmora {
namespace {

struct SeenCase {
    std::string what;
    std::vector<PairsSeenGone> looks;
    std::int32_t pairsTaken;
    std::int32_t strayTiles;
    std::int32_t tilesByOthers;
    std::int64_t lastOthersUs;
};

PairsSeenGone seenAt(std::int64_t nowUs, std::int32_t runPairs, std::int32_t stray, std::int32_t others) {
    PairsSeenGone seen;
    seen.nowUs = nowUs;
    seen.runPairs = runPairs;
    seen.strayTiles = stray;
    seen.othersTiles = others;
    return seen;
}

TEST(AccountOfPairs, AddsUpWhatTheLooksSawByOneSetOfRules) {
    const std::vector<SeenCase> cases = {
        {"nothing gone", {seenAt(10, 0, 0, 0)}, 0, 0, 0, -1},
        {"the run's pairs", {seenAt(10, 2, 0, 0), seenAt(20, 1, 0, 0)}, 3, 0, 0, -1},
        {"one stray tile waits for its twin", {seenAt(10, 0, 1, 0)}, 0, 1, 0, -1},
        {"two stray tiles in one look are a pair", {seenAt(10, 0, 2, 0)}, 1, 0, 0, -1},
        {"two stray tiles a look apart are a pair", {seenAt(10, 0, 1, 0), seenAt(20, 0, 1, 0)}, 1, 0, 0, -1},
        {"three stray tiles: a pair and one waiting", {seenAt(10, 1, 3, 0)}, 2, 1, 0, -1},
        {"others' tiles say when they went", {seenAt(10, 0, 0, 2), seenAt(20, 0, 0, 0)}, 0, 0, 2, 10},
        {"the last of others' tiles says when", {seenAt(10, 0, 0, 2), seenAt(30, 0, 0, 4)}, 0, 0, 6, 30},
    };
    for (const SeenCase& c : cases) {
        AccountOfPairs account;
        for (const PairsSeenGone& look : c.looks) EXPECT_FALSE(account.note(look)) << c.what;
        EXPECT_EQ(account.current().pairsTaken, c.pairsTaken) << c.what;
        EXPECT_EQ(account.current().strayTiles, c.strayTiles) << c.what;
        EXPECT_EQ(account.current().tilesByOthers, c.tilesByOthers) << c.what;
        EXPECT_EQ(account.current().lastOthersUs, c.lastOthersUs) << c.what;
        EXPECT_EQ(account.current().openedUs, c.looks.front().nowUs) << c.what << ": opened at its first look";
        EXPECT_EQ(account.current().board, 1) << c.what;
    }
}

TEST(AccountOfPairs, ClicksKeepTheBoardsFirstAndItsLast) {
    AccountOfPairs account;
    EXPECT_FALSE(account.current().runTookAny());
    account.note(ClicksSent{100, 110});
    account.note(ClicksSent{200, 210});
    EXPECT_EQ(account.current().firstClickUs, 100);
    EXPECT_EQ(account.current().lastClickUs, 210);
    EXPECT_FALSE(account.current().runTookAny()) << "clicks alone take nothing";
    account.note(seenAt(300, 1, 0, 0));
    EXPECT_TRUE(account.current().runTookAny());
}

TEST(AccountOfPairs, ANewDealClosesTheBoardWithWhatWentUnseenAndOpensTheNext) {
    PairAccount opened;
    opened.openedUs = 50;
    AccountOfPairs account(opened);
    account.note(ClicksSent{100, 110});
    account.note(seenAt(200, 2, 1, 0));

    PairsSeenGone deal = seenAt(900, 0, 0, 0);
    deal.newDeal = true;
    deal.closingRunPairs = 1;
    deal.closingOthersTiles = 2;
    const std::optional<PairAccount> closed = account.note(deal);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->board, 1);
    EXPECT_EQ(closed->pairsTaken, 3);
    EXPECT_EQ(closed->strayTiles, 1);
    EXPECT_EQ(closed->tilesByOthers, 2);
    EXPECT_EQ(closed->lastOthersUs, 900);
    EXPECT_EQ(closed->openedUs, 50);
    EXPECT_EQ(closed->firstClickUs, 100);

    const PairAccount& next = account.current();
    EXPECT_EQ(next.board, 2);
    EXPECT_EQ(next.openedUs, 900);
    EXPECT_EQ(next.pairsTaken, 0);
    EXPECT_EQ(next.strayTiles, 0) << "a stray tile waits on its own board only";
    EXPECT_EQ(next.tilesByOthers, 0);
    EXPECT_EQ(next.firstClickUs, -1);
    EXPECT_EQ(next.lastOthersUs, -1);
}

}  // namespace
}  // namespace pelmora
