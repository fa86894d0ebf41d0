#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/board.h"
#include "solver/clearing_search.h"
#include "solver/dense_types.h"
#include "solver/pair_search.h"

namespace pelmora {

// Chooses the pair to remove so that the board gets cleared: the row-order
// pair alone paints itself into a corner on about one deal in twenty. It
// plans a whole clearing order once (ClearingSearch) and then hands it out a
// pair at a time while the board follows it.
class Planner {
public:
    // Positions a search may go through: about 1.5 us each natively (release
    // build), so a search that spends them all takes 4.5 to 5.5 ms; the
    // practice deals measured need 351 at most. See docs/performance.md.
    static constexpr std::int64_t kDefaultNodeBudget = 3000;

    // After a search cut short by the budget, the next search comes this many
    // pairs later (if the board follows); the row-order pairs in between come
    // without one.
    static constexpr std::int32_t kPairsBeforeSearchingAgain = 8;

    explicit Planner(std::int64_t nodeBudget = kDefaultNodeBudget);

    // The pair to remove next from this board: the next pair of a clearing
    // order when one is known, else the row-order pair. Reuses the current
    // plan while the board is exactly the board the plan expects next (the
    // caller empties both cells of each pair it plays, so after playing pair k
    // the board matches the plan's state after k); otherwise plans afresh
    // from the board as it is. A board whose types were only renumbered (same
    // empty cells, same partition of the tiles into types) counts as the same;
    // so does the board the last pair came from, which gets that pair again.
    std::optional<RemovablePair> nextPair(const Board& board);

    // Drops the plan (a new board was read).
    void forget();

    // Figures of the last nextPair call, for measuring and tests. reused: no
    // search ran, the board followed what the last call expected; planned: a
    // search ran; budgetHit: it stopped at the budget; fellBack: the pair is
    // the row-order pair, for want of a clearing order; nodes: positions the
    // search went through.
    struct LastCall {
        bool reused;
        bool planned;
        bool budgetHit;
        bool fellBack;
        std::int64_t nodes;
    };
    const LastCall& lastCall() const { return last_; }

private:
    // What the board is expected to be at the next call, and what to do then.
    enum class Expecting {
        Nothing,            // plan afresh
        PlanGoesOn,         // hand out the plan's next pair
        NoClearing,         // the search proved that no clearing order exists;
                            // every board that follows is as stuck: row order
        RowOrderForAWhile,  // the search ran out of budget: row order, and
                            // search again after a few pairs
    };

    using Ids = std::array<std::int32_t, kCellCount + 1>;
    struct Snapshot {
        DenseTypes types{};
        Ids ids{};
    };

    std::optional<RemovablePair> planAfresh(const Board& board);
    std::optional<RemovablePair> goOn(const Board& board);
    std::optional<RemovablePair> handOut(CellPair pair, const Board& board);
    static bool matches(const Snapshot& expected, const Board& board);
    static Ids idsOf(const Board& board);
    static Snapshot snapshotOf(const Board& board);

    ClearingSearch search_;
    std::vector<CellPair> plan_;
    std::size_t nextInPlan_ = 0;
    std::int32_t pairsBeforeSearching_ = 0;
    Expecting expecting_ = Expecting::Nothing;
    Snapshot expected_;    // the board after the pair handed out last
    Snapshot beforeLast_;  // the board that pair was handed out for
    CellPair handedLast_{};
    LastCall last_{};
};

}  // namespace pelmora
