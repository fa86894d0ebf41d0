#include "board_reading.h"

#include <memory>

#include "board/board_reading.h"
#include "board/analysis.h"
#include "board/board_geometry.h"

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

}  // namespace

BoardExtent boardExtent() {
    const GridPoint lastTile = tileOrigin(kBoardColumns, kBoardRows);
    return {lastTile.x + kTileWidth, lastTile.y + kTileHeight};
}

std::optional<Inspection> inspectCapture(std::span<const std::uint8_t> bmpBytes) {
    auto state = std::make_unique<BoardReading>();
    if (!loadCapture(*state, bmpBytes)) return std::nullopt;
    analyzeBoard(*state);
    return playBoardDry(state->board);
}

}  // namespace pelmora::inspect
