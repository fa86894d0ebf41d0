#include "run/hint.h"

#include "board/analysis.h"
#include "board/board_geometry.h"
#include "board/tile_bytes.h"
#include "run/board_picture.h"
#include "run/look.h"
#include "run/pair_choice.h"
#include "solver/connect.h"

namespace pelmora {

namespace {

// From the picture's edge to the frame's outer edge; the frame, 2 pixels
// wide, then leaves 1 pixel free beside the picture.
constexpr std::int32_t kFrameOutset = 3;

bool samePairOfTiles(const Board& board, GridPoint a, GridPoint b) {
    const std::int32_t type = board.at(a).typeId;
    return type > 0 && board.at(b).typeId == type && canConnect(board, a, b);
}

}  // namespace

WindowRect hintFrameOf(GridPoint tile, const WindowView& gameView, BoardOffset offset) {
    // Around the picture a look reads of the tile, in the game's own image.
    const GridPoint picture = tileOrigin(tile.x, tile.y, offset);
    const std::int32_t left = picture.x - kFrameOutset;
    const std::int32_t top = picture.y - kFrameOutset;
    const WindowRect inImage{left, top, left + kTileWidth + 2 * kFrameOutset, top + kTileHeight + 2 * kFrameOutset};
    return screenAreaOf(inImage, gameView);
}

bool hintable(const Board& model, const Board& seen, GridPoint a, GridPoint b) {
    return !(a == b) && samePairOfTiles(model, a, b) && samePairOfTiles(seen, a, b);
}

HintTickResult hintAfterLook(const Look& look, BoardReading& reading, RunState& run, Desktop& desktop,
                             bool stopWhenDone) {
    HintTickResult result;
    if (const std::optional<Status> stop = stopAfter(look.problem)) {
        desktop.hideHint();
        result.stopWith = stop;
        return result;
    }
    result.boardDone = run.tally.noteLook(look.outcome, reading.board, run.memory);
    // A picture mid-change (the player's pair drawn away, a panel) says
    // nothing of what is removable: no frames until it settles.
    if (look.outcome.verdict == LookVerdict::Unsettled) {
        desktop.hideHint();
        return result;
    }
    // The clicking run's choice, on the clicking run's view of the model.
    const PairChoiceView choice{reading.board, run.seen, run.memory, desktop.microseconds()};
    const std::optional<RemovablePair> pair = run.planner.nextPair(playableBoard(choice));
    if (!pair || !hintable(reading.board, run.seen, pair->first, pair->partner)) {
        desktop.hideHint();
        if (stopWhenDone && !pair) result.stopWith = Status::NoPairLeft;
        return result;
    }
    // Read afresh at every look: the frames follow a game the player moves.
    const WindowView view = desktop.viewWindow(run.gameWindow);
    desktop.showHint(hintFrameOf(pair->first, view, reading.boardOffset),
                     hintFrameOf(pair->partner, view, reading.boardOffset));
    return result;
}

}  // namespace pelmora
