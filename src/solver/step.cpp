#include "solver/step.h"

#include "solver/pair_search.h"

namespace pelmora {

namespace {

constexpr std::int32_t kPairGapMilliseconds = 10;
constexpr std::int32_t kClickKind = 0;
constexpr const char* kStoppedTitle = "已经停止自动点击";

// Where a cell is clicked, measured from the game window's top-left corner.
// Rows are 34 px apart here while the tiles sit 35 px apart, so the click
// drifts up through the tile from row 1 to row 11 yet stays inside it.
std::int32_t clickX(GridPoint p, const WindowRect& rect) { return rect.left + p.x * 31 + 13 - 15; }
std::int32_t clickY(GridPoint p, const WindowRect& rect) { return rect.top + p.y * 34 + 180 - 17; }

void stopAutomaticClicking(Controls& controls) {
    controls.setPeriod(ControlId::clickTimer, 0);
    for (ControlId c : {ControlId::fastestButton, ControlId::secondsBox, ControlId::millisecondsBox, ControlId::speedSlider}) {
        controls.setDisabled(c, false);
    }
    controls.setTitle(kStoppedTitle);
}

}  // namespace

void clickPair(GridPoint a, GridPoint b, const WindowRect& gameWindowRect, Desktop& desktop) {
    desktop.click(clickX(a, gameWindowRect), clickY(a, gameWindowRect), kClickKind);
    desktop.wait(kPairGapMilliseconds);
    desktop.click(clickX(b, gameWindowRect), clickY(b, gameWindowRect), kClickKind);
}

void solveStep(Board& board, const WindowRect& gameWindowRect, Desktop& desktop, Controls& controls) {
    if (const std::optional<RemovablePair> pair = findRemovablePair(board)) {
        clickPair(pair->first, pair->partner, gameWindowRect, desktop);
        board.at(pair->first).typeId = 0;
        board.at(pair->partner).typeId = 0;
        return;
    }
    if (controls.checked(ControlId::stopWhenDoneBox)) stopAutomaticClicking(controls);
}

}  // namespace pelmora
