#include "run/board_tally.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "ui/status_text.h"

namespace pelmora {
namespace {

LookOutcome look(LookVerdict verdict) {
    LookOutcome outcome;
    outcome.verdict = verdict;
    return outcome;
}

// The model takes what the look shows; no pair is on its way.
std::optional<BoardSummary> noteLook(BoardTally& tally, const LookOutcome& outcome, const Board& seen,
                                     std::int64_t nowUs) {
    return tally.noteLook(outcome, seen, seen, ModelMemory{}, nowUs);
}

// A look at a board whose tiles are the given cells.
Board board(std::initializer_list<std::int32_t> tiles) {
    Board seen;
    for (std::int32_t cell : tiles) seen.cell(cell).typeId = 1;
    return seen;
}

// Pairs (1, 2), (3, 4), (5, 6) on a board of just them, clicked at 0.1 s,
// 0.35 s and 2.0 s after start (first clicks), each partner 10 ms later.
void playThreePairs(BoardTally& tally, std::int64_t startUs) {
    const std::int64_t at[] = {100'000, 350'000, 2'000'000};
    for (std::int32_t k = 0; k < 3; ++k)
        tally.notePair(1 + 2 * k, 2 + 2 * k, startUs + at[k], startUs + at[k] + 10'000);
}

TEST(BoardTally, ABoardEndsClearedOrWithTheNextDealAndCountsItsPairsSeenGoneAndItsClickSpan) {
    BoardTally tally;
    tally.begin();
    playThreePairs(tally, 0);
    EXPECT_FALSE(noteLook(tally, look(LookVerdict::Updated), board({5, 6}), 2'100'000));
    EXPECT_FALSE(tally.noteLook(look(LookVerdict::Unsettled), board({}), board({5, 6}), ModelMemory{}, 2'150'000))
        << "a picture mid-change (a path over the last pair) tells nothing";
    const auto first = noteLook(tally, look(LookVerdict::Same), board({}), 2'200'000);
    ASSERT_TRUE(first) << "the look that shows the last pair gone ends the board";
    EXPECT_EQ(first->round, 1);
    EXPECT_EQ(first->pairs, 3);
    EXPECT_EQ(first->milliseconds, 1910);
    EXPECT_FALSE(first->stopped);
    EXPECT_FALSE(noteLook(tally, look(LookVerdict::Unsettled), board({}), 2'500'000)) << "the panel after it";
    EXPECT_FALSE(noteLook(tally, look(LookVerdict::Same), board({}), 3'000'000)) << "no second board";

    // The next deal comes over a board with tiles left (the round's time ran out).
    playThreePairs(tally, 10'000'000);
    noteLook(tally, look(LookVerdict::Same), board({5, 6, 7, 8}), 12'100'000);
    const auto second = noteLook(tally, look(LookVerdict::NewBoard), board({1, 2, 5, 6}), 12'200'000);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->round, 2);
    EXPECT_EQ(second->pairs, 2) << "the pair not seen gone before the deal is not counted";

    tally.notePair(1, 2, 20'000'000, 20'010'000);
    noteLook(tally, look(LookVerdict::Same), board({5, 6}), 20'050'000);
    const auto last = tally.stopped();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->round, 3);
    EXPECT_EQ(last->pairs, 1);
    EXPECT_EQ(last->milliseconds, 10);
    EXPECT_TRUE(last->stopped);
}

// The game can take a pair late, after the run took its clicks for lost and
// put it back; or the run plays it again. Either way it is one pair, counted
// once its cells are seen empty.
TEST(BoardTally, APairTakenLateOrPlayedAgainCountsOnce) {
    BoardTally tally;
    tally.begin();
    tally.notePair(1, 2, 0, 10'000);
    noteLook(tally, look(LookVerdict::Updated), board({1, 2, 3, 4}), 400'000);  // taken for lost
    tally.notePair(3, 4, 500'000, 510'000);
    noteLook(tally, look(LookVerdict::Updated), board({1, 2}), 600'000);
    tally.notePair(2, 1, 700'000, 710'000);  // played again
    const auto done = noteLook(tally, look(LookVerdict::Updated), board({}), 800'000);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->pairs, 2);
}

// The game shows its panel the moment the last pair goes: the look shows
// pictures where the pair was, and the model, which took the pair as done,
// has the cells empty and nothing on its way.
TEST(BoardTally, APairTheModelTookAsDoneCountsThoughAPanelHidesItsCells) {
    BoardTally tally;
    tally.begin();
    tally.notePair(1, 2, 0, 10'000);
    tally.notePair(3, 4, 20'000, 30'000);
    ModelMemory memory;
    PendingPair last;
    last.cells = {3, 4};
    memory.pending.push_back(last);
    const Board panel = board({1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(tally.noteLook(look(LookVerdict::Same), panel, board({}), memory, 40'000)) << "(3, 4) is on its way";
    memory.pending.clear();
    const auto done = tally.noteLook(look(LookVerdict::Same), panel, board({}), memory, 50'000);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->pairs, 2);
}

// The panel comes up while the last pairs are still on their way: the game
// took them, or it would not have put it up.
TEST(BoardTally, ThePanelOverAModelWithNoTileLeftEndsTheBoardWithThePairsOnTheirWay) {
    BoardTally tally;
    tally.begin();
    playThreePairs(tally, 0);
    noteLook(tally, look(LookVerdict::Same), board({3, 4, 5, 6}), 1'000'000);
    EXPECT_FALSE(tally.noteLook(look(LookVerdict::Unsettled), board({}), board({5, 6}), ModelMemory{}, 1'100'000))
        << "a picture mid-change over tiles";
    const auto done = tally.noteLook(look(LookVerdict::Unsettled), board({}), board({}), ModelMemory{}, 2'100'000);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->pairs, 3);
    EXPECT_FALSE(tally.noteLook(look(LookVerdict::Unsettled), board({}), board({}), ModelMemory{}, 2'200'000));
}

// The panel is read as pictures over empty cells: the last pairs stay on
// their way until the next deal shows. The board had no tile left, so they went.
TEST(BoardTally, TheNextDealAfterABoardWithNoTileLeftCountsThePairsStillOnTheirWay) {
    BoardTally tally;
    tally.begin();
    playThreePairs(tally, 0);
    ModelMemory memory;
    memory.pending.resize(2);
    memory.pending[0].cells = {3, 4};
    memory.pending[1].cells = {5, 6};
    const Board panel = board({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(tally.noteLook(look(LookVerdict::Same), panel, board({}), memory, 2'100'000));
    const auto done =
        tally.noteLook(look(LookVerdict::NewBoard), board({1, 2}), board({1, 2}), ModelMemory{}, 3'000'000);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->pairs, 3);
}

// A pair whose clicks the game never took, and whose cells a reshuffle gave
// to other tiles, is not counted when those tiles go in other pairs.
TEST(BoardTally, APairNeverSeenGoneIsLetGoAfterAWhile) {
    BoardTally tally;
    tally.begin();
    tally.notePair(1, 2, 0, 10'000);
    noteLook(tally, look(LookVerdict::Updated), board({1, 2, 3, 4}), 100'000);
    noteLook(tally, look(LookVerdict::Updated), board({1, 2, 3, 4}), BoardTally::kWatchPairUs + 20'000);
    tally.notePair(1, 3, 4'000'000, 4'010'000);
    tally.notePair(2, 4, 4'100'000, 4'110'000);
    const auto done = noteLook(tally, look(LookVerdict::Updated), board({}), 4'200'000);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->pairs, 2);
}

// The stop that follows a cleared board is about that board: it is said once
// more, as the one the run stopped on.
TEST(BoardTally, AStopRightAfterTheBoardWasClearedIsAboutThatBoard) {
    BoardTally tally;
    tally.begin();
    tally.notePair(1, 2, 0, 10'000);
    ASSERT_TRUE(noteLook(tally, look(LookVerdict::Same), board({}), 50'000));
    const auto stop = tally.stopped();
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->round, 1);
    EXPECT_EQ(stop->pairs, 1);
    EXPECT_TRUE(stop->stopped);
    EXPECT_FALSE(tally.stopped()) << "said once";
}

// A deal the run did not play, a stop before any pair: none of them is a
// board of the run's, and none takes a round.
TEST(BoardTally, NothingIsSaidOfABoardTheRunRemovedNothingOn) {
    BoardTally tally;
    tally.begin();
    EXPECT_FALSE(noteLook(tally, look(LookVerdict::NewBoard), board({1, 2}), 0));
    EXPECT_FALSE(tally.stopped());
    tally.notePair(1, 2, 0, 10'000);
    noteLook(tally, look(LookVerdict::Same), board({3, 4}), 50'000);
    const auto done = noteLook(tally, look(LookVerdict::NewBoard), board({1, 2}), 60'000);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->round, 1);
    tally.begin();
    tally.notePair(1, 2, 0, 10'000);
    noteLook(tally, look(LookVerdict::Same), board({3, 4}), 50'000);
    EXPECT_EQ(tally.stopped()->round, 1) << "a new run counts from its first board";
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
