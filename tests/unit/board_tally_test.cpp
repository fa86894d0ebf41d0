#include "run/board_tally.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "run/pair_account.h"

#include "ui/status_text.h"

namespace pelmora {
namespace {

LookOutcome look(LookVerdict verdict) {
    LookOutcome outcome;
    outcome.verdict = verdict;
    return outcome;
}

// A model whose tiles are the given cells.
Board board(std::initializer_list<std::int32_t> tiles) {
    Board model;
    for (std::int32_t cell : tiles) model.cell(cell).typeId = 1;
    return model;
}

// An account of `pairs` pairs taken on board `number`, the first click at
// 0.1 s after startUs and the last at 2.01 s.
PairAccount account(std::int32_t number, std::int32_t pairs, std::int64_t startUs = 0) {
    PairAccount opened;
    opened.board = number;
    opened.openedUs = startUs;
    AccountOfPairs a(opened);
    a.note(ClicksSent{startUs + 100'000, startUs + 110'000});
    a.note(ClicksSent{startUs + 2'000'000, startUs + 2'010'000});
    opened = a.current();
    opened.pairsTaken = pairs;
    return opened;
}

ModelMemory memoryWith(const PairAccount& a, std::int32_t pairsOnTheirWay = 0) {
    ModelMemory memory;
    memory.account = AccountOfPairs(a);
    memory.pending.resize(static_cast<std::size_t>(pairsOnTheirWay));
    return memory;
}

// A board is said once, the moment it is done: a look at it cleared (no
// tile, nothing on its way), the panel over a model with no tile left (with
// the pairs still on their way, which the game took), the next deal (with
// the account the deal closed).
TEST(BoardTally, SaysEachBoardOnceWhenALookEndsIt) {
    BoardTally tally;
    tally.begin();
    EXPECT_FALSE(tally.noteLook(look(LookVerdict::Updated), board({5, 6}), memoryWith(account(1, 2))));
    EXPECT_FALSE(tally.noteLook(look(LookVerdict::Same), board({}), memoryWith(account(1, 2), 1)))
        << "the last pair is on its way";
    const auto first = tally.noteLook(look(LookVerdict::Same), board({}), memoryWith(account(1, 3)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->round, 1);
    EXPECT_EQ(first->pairs, 3);
    EXPECT_EQ(first->milliseconds, 1910);
    EXPECT_FALSE(first->stopped);
    EXPECT_FALSE(tally.noteLook(look(LookVerdict::Unsettled), board({}), memoryWith(account(1, 3))))
        << "the panel after it";
    LookOutcome deal = look(LookVerdict::NewBoard);
    deal.closedBoard = account(1, 3);
    EXPECT_FALSE(tally.noteLook(deal, board({1, 2}), memoryWith(account(2, 0)))) << "the deal after it";

    // The panel comes while two pairs are on their way over a model with no tile left.
    EXPECT_FALSE(tally.noteLook(look(LookVerdict::Unsettled), board({7, 8}), memoryWith(account(2, 4), 2)))
        << "a picture mid-change over tiles says nothing";
    const auto second = tally.noteLook(look(LookVerdict::Unsettled), board({}), memoryWith(account(2, 4), 2));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->round, 2);
    EXPECT_EQ(second->pairs, 6);
    deal.closedBoard = account(2, 6);
    EXPECT_FALSE(tally.noteLook(deal, board({1, 2}), memoryWith(account(3, 0))));

    // The next deal comes over tiles left (the round's time ran out).
    deal.closedBoard = account(3, 5);
    const auto third = tally.noteLook(deal, board({1, 2}), memoryWith(account(4, 0)));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->round, 3);
    EXPECT_EQ(third->pairs, 5);

    const auto last = tally.stopped(account(4, 1));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->round, 4);
    EXPECT_EQ(last->pairs, 1);
    EXPECT_TRUE(last->stopped);
}

// The stop that follows a cleared board is about that board: it is said once
// more, as the one the run stopped on.
TEST(BoardTally, AStopRightAfterTheBoardWasClearedIsAboutThatBoard) {
    BoardTally tally;
    tally.begin();
    ASSERT_TRUE(tally.noteLook(look(LookVerdict::Same), board({}), memoryWith(account(1, 1))));
    const auto stop = tally.stopped(account(1, 1));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->round, 1);
    EXPECT_EQ(stop->pairs, 1);
    EXPECT_TRUE(stop->stopped);
    EXPECT_FALSE(tally.stopped(account(1, 1))) << "said once";
}

// A deal the run did not play, a stop before any pair: none of them is a
// board of the run's, and none takes a round.
TEST(BoardTally, NothingIsSaidOfABoardTheRunRemovedNothingOn) {
    BoardTally tally;
    tally.begin();
    LookOutcome deal = look(LookVerdict::NewBoard);
    deal.closedBoard = PairAccount{};
    EXPECT_FALSE(tally.noteLook(deal, board({1, 2}), memoryWith(PairAccount{})));
    EXPECT_FALSE(tally.noteLook(look(LookVerdict::Same), board({}), memoryWith(PairAccount{})));
    EXPECT_FALSE(tally.stopped(PairAccount{}));
    deal.closedBoard = account(2, 1);
    const auto done = tally.noteLook(deal, board({1, 2}), memoryWith(account(3, 0)));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->round, 1);
    tally.begin();
    EXPECT_EQ(tally.stopped(account(1, 1))->round, 1) << "a new run counts from its first board";
}

// Hint mode says what the player's board took: the pairs the player
// removed, from when the board was first seen to its last pair's going.
TEST(BoardTally, InHintModeTheBoardIsThePlayers) {
    BoardTally tally;
    tally.begin(BoardTally::Counts::PlayerPairs);
    PairAccount players;
    players.openedUs = 1'000'000;
    players.tilesByOthers = 12;
    players.lastOthersUs = 9'550'000;
    EXPECT_FALSE(tally.noteLook(look(LookVerdict::Same), board({3, 4}), memoryWith(players)));
    const auto done = tally.noteLook(look(LookVerdict::Updated), board({}), memoryWith(players));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->pairs, 6);
    EXPECT_EQ(done->milliseconds, 8550);
    const auto stop = tally.stopped(players);
    ASSERT_TRUE(stop);
    EXPECT_TRUE(stop->stopped);
    EXPECT_EQ(stop->pairs, 6);
    EXPECT_FALSE(tally.stopped(PairAccount{})) << "a board the player removed nothing on";
}

TEST(BoardSummaryText, NamesTheRoundInARunOfSeveralAndTheTimeInTenthsOfASecond) {
    EXPECT_EQ(boardSummaryText({2, 72, 18'449, false}), "第2局完成：消除72对，用时18.4秒");
    EXPECT_EQ(boardSummaryText({1, 72, 18'450, false}), "第1局完成：消除72对，用时18.5秒");
    EXPECT_EQ(boardSummaryText({0, 3, 40, true}), "本局完成：消除3对，用时0.0秒，已停止");
    EXPECT_EQ(boardSummaryText({0, 1, 0, false}), "本局完成：消除1对，用时0.0秒");
    EXPECT_EQ(boardSummaryText({12, 105, 61'000, false}), "第12局完成：消除105对，用时61.0秒");
}

}  // namespace
}  // namespace pelmora
