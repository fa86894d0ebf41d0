#include "board_reading.h"

#include <memory>

#include "board/board_reading.h"
#include "board/analysis.h"
#include "board/board_geometry.h"
#include "solver/pair_search.h"

namespace pelmora::inspect {

namespace {

// Loads a saved capture of the game window whole; analysis reads only its
// board area, as it does of a live capture.
bool loadCapture(BoardReading& state, std::span<const std::uint8_t> bmpBytes) {
    if (!state.screenImage.loadFromBytes(bmpBytes)) return false;
    state.typeCounter = 0;
    state.screenCaptured = true;
    return true;
}

// Plays the board dry: the pairs the solver would remove, one per tick, in
// order, with their click points measured from the window's corner.
void playDry(Board& board, Inspection& result) {
    // Every pair takes two tiles, so this bounds the loop.
    for (std::int32_t tick = 0; tick <= kCellCount / 2; ++tick) {
        const std::optional<RemovablePair> found = findRemovablePair(board);
        if (!found) break;
        RemovedPair pair{};
        pair.a = found->first;
        pair.b = found->partner;
        pair.clickA = {clickOffsetX(pair.a), clickOffsetY(pair.a)};
        pair.clickB = {clickOffsetX(pair.b), clickOffsetY(pair.b)};
        board.at(pair.a).typeId = 0;
        board.at(pair.b).typeId = 0;
        result.pairs.push_back(pair);
    }
}

}  // namespace

BoardExtent boardExtent() {
    const GridPoint lastTile = tileOrigin(kBoardColumns, kBoardRows);
    return {lastTile.x + kTileWidth, lastTile.y + kTileHeight};
}

std::optional<Inspection> inspectCapture(std::span<const std::uint8_t> bmpBytes) {
    auto state = std::make_unique<BoardReading>();
    if (!loadCapture(*state, bmpBytes)) return std::nullopt;
    analyzeBoard(*state);

    Inspection result;
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
            result.typeIds[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = state->board.at({x, y}).typeId;
        }
    }
    playDry(state->board, result);
    for (std::int32_t i = 1; i <= state->board.cellCount(); ++i) result.remaining += state->board.cell(i).typeId != 0;
    return result;
}

}  // namespace pelmora::inspect
