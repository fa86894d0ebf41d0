#include "run/pair_choice.h"

#include <algorithm>

#include "run/pairs_drawn_going.h"
#include "solver/connect.h"

namespace pelmora {

namespace {

// Marks a cell whose removal the game has not been seen to answer yet: a
// tile for the paths, of no type that pairs.
constexpr std::int32_t kUnansweredCell = -1;

}  // namespace

bool isTile(const Board& board, GridPoint p) {
    return board.at(p).typeId != 0 && board.at(p).typeId != kUnansweredCell;
}

bool joinsOn(const Board& board, GridPoint a, GridPoint b) {
    const std::int32_t type = board.at(a).typeId;
    return type != 0 && type != kUnansweredCell && board.at(b).typeId == type && canConnect(board, a, b);
}

std::optional<GridPoint> tileJoining(const Board& board, GridPoint a) {
    for (std::int32_t index = 1; index <= board.cellCount(); ++index) {
        const GridPoint p = pointOf(index);
        if (!(p == a) && joinsOn(board, a, p)) return p;
    }
    return std::nullopt;
}

std::vector<std::int32_t> keptFromPlay(const PairChoiceView& view) {
    const Board& model = view.model;
    std::vector<std::int32_t> kept = pairsDrawnGoing(model, view.memory.drawnOver, view.nowUs, kPairDrawnGoingUs);
    const std::int64_t lasting = view.memory.timing.drawingOutlastsRemovalUs();
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        const std::int32_t type = model.cell(i).typeId;
        if (type != 0 && !isUnreadTile(type) && view.memory.drawnOver.isFresh(i, view.nowUs, lasting))
            kept.push_back(i);
    }
    return kept;
}

Board playableBoard(const PairChoiceView& view) {
    // The types alone: the rules read nothing else. A tile drawn over lately
    // may be a pair on its way out (the player's, drawn with its path): it
    // stays a tile for the paths, of a type of its own, until the drawing
    // has lasted longer than a removal takes, or while it is drawn going
    // with its partner.
    Board playable;
    for (std::int32_t i = 1; i <= playable.cellCount(); ++i) playable.cell(i).typeId = view.model.cell(i).typeId;
    for (std::int32_t cell : keptFromPlay(view)) playable.cell(cell).typeId = unreadTileType(cell);
    return playable;
}

Board cautiousBoard(const PairChoiceView& view, bool clicksWentLost) {
    // Cells of a pair that the game has had a whole pair's time to answer,
    // and has not, may still hold their tiles: a click must not count on a
    // path through them. A path that does would be refused, leave a tile
    // selected, and the next pair would start with a refused click too.
    // The pair sent last is given its time, unless clicks were just found
    // lost.
    Board cautious = playableBoard(view);
    const PendingPairs& pending = view.memory.pending;
    const std::size_t suspects = clicksWentLost || pending.empty() ? pending.size() : pending.size() - 1;
    for (std::size_t k = 0; k < suspects; ++k) {
        if (pending[k].anyTouched()) continue;
        for (std::int32_t cell : pending[k].cells) cautious.cell(cell).typeId = kUnansweredCell;
    }
    return cautious;
}

GridPoint partnerAfterLook(const PairChoiceView& view, const RemovablePair& pair, bool clicksWentLost) {
    const Board cautious = cautiousBoard(view, clicksWentLost);
    const GridPoint a = pair.first;
    if (!isTile(cautious, a)) return a;
    if (joinsOn(cautious, a, pair.partner)) return pair.partner;
    // The look changed the board under the pair: any tile that the first
    // one, already selected in the game, joins will do. None: clicking the
    // first tile again takes its selection back, and the game is left with
    // nothing selected.
    return tileJoining(cautious, a).value_or(a);
}

std::optional<RemovablePair> pairFinishingSelection(const PairChoiceView& view, std::int32_t selected,
                                                    bool clicksWentLost) {
    const Board cautious = cautiousBoard(view, clicksWentLost);
    const GridPoint a = pointOf(selected);
    if (!isTile(cautious, a)) return std::nullopt;
    if (const std::optional<GridPoint> partner = tileJoining(cautious, a)) return RemovablePair{a, *partner};
    return std::nullopt;
}

bool wasTakenBack(const PairChoiceView& view, const RemovablePair& pair, const std::array<std::int32_t, 2>& takenBack,
                  std::int64_t takenBackUs) {
    const std::array<std::int32_t, 2> cells{cellIndex(pair.first), cellIndex(pair.partner)};
    const std::int64_t hold = view.memory.timing.drawingOutlastsRemovalUs();
    return takenBack[0] != 0 && view.nowUs - takenBackUs < hold &&
           std::is_permutation(cells.begin(), cells.end(), takenBack.begin());
}

bool firstClickPairedLostOne(const PairChoiceView& view, const RemovablePair& pair) {
    const std::int32_t partner = cellIndex(pair.partner);
    const std::vector<LostPair>& lost = view.memory.lost;
    const bool clickedBefore =
        std::any_of(lost.begin(), lost.end(), [&](const LostPair& p) { return !p.afterReshuffle && p.holds(partner); });
    return clickedBefore && (view.seen.at(pair.partner).typeId == 0 || view.memory.drawnOver.isDrawnOver(partner));
}

std::int32_t unansweredPairs(const ModelMemory& memory) {
    std::int32_t unanswered = 0;
    for (const PendingPair& pair : memory.pending) unanswered += pair.anyTouched() ? 0 : 1;
    return unanswered;
}

}  // namespace pelmora
