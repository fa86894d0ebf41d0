#include "run/pair_account.h"

namespace pelmora {

void AccountOfPairs::note(const ClicksSent& clicks) {
    if (account_.firstClickUs < 0) account_.firstClickUs = clicks.firstUs;
    account_.lastClickUs = clicks.secondUs;
}

std::optional<PairAccount> AccountOfPairs::note(const PairsSeenGone& seen) {
    if (account_.openedUs < 0) account_.openedUs = seen.nowUs;
    account_.pairsTaken += seen.runPairs;
    for (std::int32_t k = 0; k < seen.strayTiles; ++k) noteStrayTile(account_);
    noteOthersTiles(account_, seen.othersTiles, seen.nowUs);
    if (!seen.newDeal) return std::nullopt;
    PairAccount closed = account_;
    closed.pairsTaken += seen.closingRunPairs;
    noteOthersTiles(closed, seen.closingOthersTiles, seen.nowUs);
    // The same run, the next board.
    account_ = PairAccount{};
    account_.board = closed.board + 1;
    account_.openedUs = seen.nowUs;
    return closed;
}

void AccountOfPairs::noteStrayTile(PairAccount& account) {
    if (++account.strayTiles < 2) return;
    account.strayTiles = 0;
    ++account.pairsTaken;
}

void AccountOfPairs::noteOthersTiles(PairAccount& account, std::int32_t tiles, std::int64_t nowUs) {
    if (tiles == 0) return;
    account.tilesByOthers += tiles;
    account.lastOthersUs = nowUs;
}

}  // namespace pelmora
