#include "inspection.h"

#include <memory>

#include "board/board_reading.h"
#include "board/analysis.h"
#include "board/board_geometry.h"
#include "board/board_lattice.h"

namespace pelmora::inspect {

namespace {

// Loads a saved capture of the game window whole; the board is looked for
// and analysis reads only its board area, as of a live capture.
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
    locateBoard(*state);
    analyzeBoard(*state);
    return playBoardDry(state->board, state->boardOffset);
}

}  // namespace pelmora::inspect
