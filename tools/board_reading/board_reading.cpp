#include "board_reading.h"

#include <memory>

#include "app/state.h"
#include "board/analysis.h"
#include "dry_run_desktop.h"
#include "solver/step.h"

namespace pelmora::inspect {

namespace {

// Loads the capture the way captureGameWindow does, through loadFromBytes.
// The 800 x 600 image that captureGameWindow creates first is left out: a
// successful load replaces it whole, so it would only cost the time to clear
// two megabytes that nobody reads.
bool loadCapture(ProgramState& state, std::span<const std::uint8_t> bmpBytes) {
    if (!state.screenImage.loadFromBytes(bmpBytes)) return false;
    state.typeCounter = 0;
    state.screenCaptured = true;
    return true;
}

std::vector<std::int32_t> typeIdsOf(const Board& board) {
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 1; i <= board.cellCount(); ++i) ids.push_back(board.cell(i).typeId);
    return ids;
}

GridPoint pointOf(std::int32_t index) { return {(index - 1) % kBoardColumns + 1, (index - 1) / kBoardColumns + 1}; }

// The two cells a tick emptied, in scan order: the tile it started from
// comes first, its partner always lies later.
bool emptiedCells(const std::vector<std::int32_t>& before, const Board& after, GridPoint& a, GridPoint& b) {
    std::vector<GridPoint> emptied;
    for (std::int32_t i = 1; i <= after.cellCount(); ++i) {
        if (before[static_cast<std::size_t>(i - 1)] != 0 && after.cell(i).typeId == 0) emptied.push_back(pointOf(i));
    }
    if (emptied.size() != 2) return false;
    a = emptied[0];
    b = emptied[1];
    return true;
}

void runTicks(Board& board, Inspection& result) {
    DryRunDesktop desktop;
    RunningControls controls;
    const WindowRect windowCorner{};  // clicks relative to the window
    // Every removing tick takes two tiles, so this bounds the loop even if a
    // tick ever kept the timer running without removing anything.
    for (std::int32_t tick = 0; tick <= kCellCount / 2 && controls.period(ControlId::clickTimer) != 0; ++tick) {
        const std::vector<std::int32_t> before = typeIdsOf(board);
        const std::size_t clicksBefore = desktop.clicks.size();
        solveStep(board, windowCorner, desktop, controls);
        RemovedPair pair{};
        if (desktop.clicks.size() != clicksBefore + 2 || !emptiedCells(before, board, pair.a, pair.b)) break;
        pair.clickA = desktop.clicks[clicksBefore];
        pair.clickB = desktop.clicks[clicksBefore + 1];
        result.pairs.push_back(pair);
    }
}

}  // namespace

BoardExtent boardExtent() {
    const GridPoint lastTile = tileOrigin(kBoardColumns, kBoardRows);
    return {lastTile.x + kTileWidth, lastTile.y + kTileHeight};
}

std::optional<Inspection> inspectCapture(std::span<const std::uint8_t> bmpBytes) {
    std::unique_ptr<ProgramState> state = initState();
    if (!loadCapture(*state, bmpBytes)) return std::nullopt;
    analyzeBoard(*state);

    Inspection result;
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
            result.typeIds[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = state->board.at({x, y}).typeId;
        }
    }
    runTicks(state->board, result);
    for (std::int32_t i = 1; i <= state->board.cellCount(); ++i) result.remaining += state->board.cell(i).typeId != 0;
    releaseState(state);
    return result;
}

}  // namespace pelmora::inspect
