#include "solver/step.h"

#include <algorithm>

#include "solver/connect.h"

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
    controls.setPeriod(ControlId::时钟1, 0);
    for (ControlId c : {ControlId::按钮3, ControlId::编辑框1, ControlId::编辑框2, ControlId::滑块条1}) {
        controls.setDisabled(c, false);
    }
    controls.setTitle(kStoppedTitle);
}

}  // namespace

bool collectPartners(const Board& board, std::int32_t firstIndex, std::int32_t typeId, PointList& partners) {
    const std::size_t before = partners.size();
    // Only cells after firstIndex can qualify, so the scan starts right after
    // it: the points and their order are those of a full scan from (1, 1).
    for (std::int32_t index = std::max(firstIndex + 1, 1); index <= board.cellCount(); ++index) {
        if (board.cell(index).typeId != typeId) continue;
        const std::int32_t x = (index - 1) % board.columns() + 1;
        const std::int32_t y = (index - 1) / board.columns() + 1;
        partners.push_back({x, y});
    }
    return partners.size() > before;
}

void clickPair(GridPoint a, GridPoint b, const WindowRect& gameWindowRect, Desktop& desktop) {
    desktop.click(clickX(a, gameWindowRect), clickY(a, gameWindowRect), kClickKind);
    desktop.wait(kPairGapMilliseconds);
    desktop.click(clickX(b, gameWindowRect), clickY(b, gameWindowRect), kClickKind);
}

void solveStep(Board& board, const WindowRect& gameWindowRect, Desktop& desktop, Controls& controls) {
    PointList partners;
    for (std::int32_t y = 1; y <= board.rows(); ++y) {
        for (std::int32_t x = 1; x <= board.columns(); ++x) {
            const std::int32_t index = cellIndex(x, y);
            const std::int32_t firstType = board.cell(index).typeId;
            if (firstType == 0) continue;
            const GridPoint first{x, y};
            partners.clear();
            if (!collectPartners(board, index, firstType, partners)) continue;
            for (const GridPoint candidate : partners) {
                if (!canConnect(board, first, candidate)) continue;
                const GridPoint partner = candidate;
                clickPair(first, partner, gameWindowRect, desktop);
                board.at(first).typeId = 0;
                board.at(partner).typeId = 0;
                return;
            }
        }
    }
    if (controls.checked(ControlId::选择框1)) stopAutomaticClicking(controls);
}

}  // namespace pelmora
