#include "run/board_tally.h"

#include "run/board_picture.h"

namespace pelmora {

void BoardTally::begin(Counts counts) {
    *this = BoardTally{};
    counts_ = counts;
}

std::optional<BoardSummary> BoardTally::noteLook(const LookOutcome& outcome, const Board& model,
                                                 const ModelMemory& memory) {
    if (outcome.closedBoard && outcome.closedBoard->board != saidBoard_) return say(*outcome.closedBoard, 0);
    if (memory.account.current().board == saidBoard_) return std::nullopt;
    // The player's last pair may bring the panel at once: no look shows its
    // tiles gone, and the panel over one pair left says the player took it.
    const bool playersLastPair =
        counts_ == Counts::PlayerPairs && outcome.verdict == LookVerdict::Unsettled && tileCount(model) == 2;
    if (tileCount(model) != 0 && !playersLastPair) return std::nullopt;
    switch (outcome.verdict) {
        case LookVerdict::Unsettled:
            // A picture that is no board over a model with no tile left: the
            // game put up the panel between rounds, so it took the pairs
            // still on their way, as a new deal would close the account.
            return say(memory.account.current(),
                       playersLastPair ? 1 : static_cast<std::int32_t>(memory.pending.size()));
        case LookVerdict::Same:
        case LookVerdict::Updated:
            if (!memory.pending.empty()) return std::nullopt;
            return say(memory.account.current(), 0);
        case LookVerdict::NewBoard: break;
    }
    return std::nullopt;
}

std::optional<BoardSummary> BoardTally::stopped(const PairAccount& account) {
    std::optional<BoardSummary> summary = account.board == saidBoard_ ? lastSaid_ : say(account, 0);
    if (summary) summary->stopped = true;
    lastSaid_.reset();
    return summary;
}

std::optional<BoardSummary> BoardTally::say(const PairAccount& account, std::int32_t pairsOnTheirWay) {
    BoardSummary summary;
    if (counts_ == Counts::RunPairs) {
        if (!account.runTookAny() && pairsOnTheirWay == 0) return std::nullopt;
        if (account.firstClickUs < 0) return std::nullopt;
        summary.pairs = account.pairsTaken + pairsOnTheirWay;
        summary.milliseconds = (account.lastClickUs - account.firstClickUs) / 1000;
    } else {
        if (account.pairsByOthers() + pairsOnTheirWay == 0) return std::nullopt;
        summary.pairs = account.pairsByOthers() + pairsOnTheirWay;
        summary.milliseconds = (account.lastOthersUs - account.openedUs) / 1000;
    }
    summary.round = round_++;
    saidBoard_ = account.board;
    lastSaid_ = summary;
    return summary;
}

}  // namespace pelmora
