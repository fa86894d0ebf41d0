#include "solver/planner.h"

namespace pelmora {

namespace {

CellPair cellsOf(const RemovablePair& pair) {
    return {static_cast<std::int16_t>(cellIndex(pair.first.x, pair.first.y)),
            static_cast<std::int16_t>(cellIndex(pair.partner.x, pair.partner.y))};
}

}  // namespace

Planner::Planner(std::int64_t nodeBudget) : search_(nodeBudget) { plan_.reserve(kCellCount / 2); }

void Planner::forget() {
    expecting_ = Expecting::Nothing;
    plan_.clear();
    nextInPlan_ = 0;
}

std::optional<RemovablePair> Planner::nextPair(const Board& board) {
    last_ = LastCall{};
    if (expecting_ != Expecting::Nothing) {
        if (matches(expected_, board)) {
            last_.reused = true;
            return goOn(board);
        }
        // The last pair was not played (a click the game did not take):
        // the same pair again.
        if (matches(beforeLast_, board)) {
            last_.reused = true;
            last_.fellBack = expecting_ != Expecting::PlanGoesOn;
            return RemovablePair{pointOf(handedLast_.first), pointOf(handedLast_.second)};
        }
    }
    return planAfresh(board);
}

std::optional<RemovablePair> Planner::planAfresh(const Board& board) {
    forget();
    last_.reused = false;
    expected_ = snapshotOf(board);
    const ClearingSearch::Outcome outcome = search_.run(expected_.types, plan_);
    last_.planned = true;
    last_.budgetHit = outcome.budgetHit;
    last_.nodes = outcome.nodes;
    if (!plan_.empty()) {
        expecting_ = Expecting::PlanGoesOn;
        return handOut(plan_[nextInPlan_++], board);
    }
    // No pair on the board at all, or no clearing order within the budget.
    const std::optional<RemovablePair> pair = findRemovablePair(board);
    if (!pair) return std::nullopt;
    last_.fellBack = true;
    // Whatever follows a board with no clearing order has none either. A
    // search cut short gives no such proof, but one a pair later seldom does
    // better at the same cost, so the next search waits a few pairs.
    expecting_ = outcome.budgetHit ? Expecting::RowOrderForAWhile : Expecting::NoClearing;
    pairsBeforeSearching_ = kPairsBeforeSearchingAgain;
    return handOut(cellsOf(*pair), board);
}

std::optional<RemovablePair> Planner::goOn(const Board& board) {
    if (expecting_ == Expecting::PlanGoesOn) {
        if (nextInPlan_ < plan_.size()) return handOut(plan_[nextInPlan_++], board);
        // The plan is done; whatever the board holds now is new to it.
        return planAfresh(board);
    }
    if (expecting_ == Expecting::RowOrderForAWhile && --pairsBeforeSearching_ <= 0) return planAfresh(board);
    last_.fellBack = true;
    const std::optional<RemovablePair> pair = findRemovablePair(board);
    if (!pair) {
        forget();
        return std::nullopt;
    }
    return handOut(cellsOf(*pair), board);
}

// Hands out the pair and expects the board without it next. The board's own
// ids are kept, so that the next call can compare ids directly.
std::optional<RemovablePair> Planner::handOut(CellPair pair, const Board& board) {
    expected_.ids = idsOf(board);
    beforeLast_ = expected_;
    for (const std::int16_t cell : {pair.first, pair.second}) {
        expected_.types[static_cast<std::size_t>(cell)] = 0;
        expected_.ids[static_cast<std::size_t>(cell)] = 0;
    }
    handedLast_ = pair;
    return RemovablePair{pointOf(pair.first), pointOf(pair.second)};
}

bool Planner::matches(const Snapshot& expected, const Board& board) {
    bool sameIds = true;
    for (std::int32_t index = 1; index <= kCellCount && sameIds; ++index) {
        sameIds = board.cell(index).typeId == expected.ids[static_cast<std::size_t>(index)];
    }
    return sameIds || samePartition(denseTypesOf(board), expected.types);
}

Planner::Ids Planner::idsOf(const Board& board) {
    Ids ids{};
    for (std::int32_t index = 1; index <= kCellCount; ++index)
        ids[static_cast<std::size_t>(index)] = board.cell(index).typeId;
    return ids;
}

Planner::Snapshot Planner::snapshotOf(const Board& board) { return {denseTypesOf(board), idsOf(board)}; }

}  // namespace pelmora
