#include "run/board_tally.h"

#include <algorithm>

#include "run/board_picture.h"

namespace pelmora {

void BoardTally::begin() { *this = BoardTally{}; }

void BoardTally::notePair(std::int32_t cellA, std::int32_t cellB, std::int64_t firstClickUs,
                          std::int64_t secondClickUs) {
    lastDone_.reset();
    if (firstClickUs_ < 0) firstClickUs_ = firstClickUs;
    lastClickUs_ = secondClickUs;
    // A pair played again after its clicks were lost is one pair.
    std::erase_if(sent_, [&](const SentPair& p) {
        return (p.cells[0] == cellA && p.cells[1] == cellB) || (p.cells[0] == cellB && p.cells[1] == cellA);
    });
    sent_.push_back(SentPair{{cellA, cellB}, secondClickUs});
}

namespace {

bool bothEmpty(const Board& board, const std::int32_t (&cells)[2]) {
    return board.cell(cells[0]).typeId == 0 && board.cell(cells[1]).typeId == 0;
}

bool onItsWay(const ModelMemory& memory, const std::int32_t (&cells)[2]) {
    return std::any_of(memory.pending.begin(), memory.pending.end(), [&](const PendingPair& pending) {
        return pending.cells[0] == cells[0] || pending.cells[0] == cells[1] || pending.cells[1] == cells[0] ||
               pending.cells[1] == cells[1];
    });
}

}  // namespace

// Whether the game took a pair promptly or late, taken for lost and put back
// meanwhile, its cells are shown empty in the end.
void BoardTally::countPairsGone(const Board& seen, const Board& model, const ModelMemory& memory, std::int64_t nowUs) {
    std::erase_if(sent_, [&](const SentPair& p) {
        if (bothEmpty(seen, p.cells) || (bothEmpty(model, p.cells) && !onItsWay(memory, p.cells))) {
            ++pairs_;
            return true;
        }
        return nowUs - p.clickedUs > kWatchPairUs;
    });
}

std::optional<BoardSummary> BoardTally::noteLook(const LookOutcome& outcome, const Board& seen, const Board& model,
                                                 const ModelMemory& memory, std::int64_t nowUs) {
    switch (outcome.verdict) {
        case LookVerdict::Unsettled:
            // A picture mid-change says nothing of the pairs, unless it
            // comes over a model with no tile left: the game put up the
            // panel between rounds, so it took the pairs still on their way.
            if (tileCount(model) != 0) return std::nullopt;
            pairs_ += static_cast<std::int32_t>(sent_.size());
            sent_.clear();
            return boardDone();
        case LookVerdict::NewBoard:
            // The cells belong to the next deal now. Over a board with no
            // tile left (the panel between rounds may hide the last pairs'
            // going), the pairs still on their way went; over tiles left,
            // what was not seen gone is not counted.
            if (modelTilesBefore_ == 0) pairs_ += static_cast<std::int32_t>(sent_.size());
            sent_.clear();
            modelTilesBefore_ = tileCount(model);
            return boardDone();
        case LookVerdict::Same:
        case LookVerdict::Updated: break;
    }
    modelTilesBefore_ = tileCount(model);
    countPairsGone(seen, model, memory, nowUs);
    const bool cleared = tileCount(model) == 0 && memory.pending.empty();
    if (!cleared) return std::nullopt;
    return boardDone();
}

std::optional<BoardSummary> BoardTally::stopped() {
    std::optional<BoardSummary> summary = anythingCounted() ? boardDone() : lastDone_;
    if (summary) summary->stopped = true;
    lastDone_.reset();
    return summary;
}

// A board on which the run removed nothing (a panel looked at twice, a deal
// the player cleared alone) is no board of the run's: nothing is said, and
// it takes no round.
std::optional<BoardSummary> BoardTally::boardDone() {
    if (!anythingCounted()) {
        pairs_ = 0;
        firstClickUs_ = -1;
        return std::nullopt;
    }
    BoardSummary summary;
    summary.round = round_++;
    summary.pairs = pairs_;
    summary.milliseconds = (lastClickUs_ - firstClickUs_) / 1000;
    pairs_ = 0;
    firstClickUs_ = -1;
    lastDone_ = summary;
    return summary;
}

}  // namespace pelmora
