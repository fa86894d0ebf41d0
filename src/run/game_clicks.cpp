#include "run/game_clicks.h"

#include "board/board_geometry.h"

namespace pelmora {

namespace {

constexpr std::int32_t kClickKind = 0;

bool sameRect(const WindowRect& a, const WindowRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

ClickOutcome clickOnGame(RunState& run, Desktop& desktop, GridPoint p) {
    // Read right before the click: the window may have closed, shrunk to the
    // task bar, moved, changed size or monitors, or gone under another
    // window since the last one.
    const WindowView view = desktop.viewWindow(run.gameWindow);
    // A window on its way out is hidden before it goes: for the player it
    // has closed.
    if (!view.exists || (!view.visible && !view.minimized)) return ClickOutcome::GameClosed;
    if (view.minimized) return ClickOutcome::GameMinimized;
    const WindowRect before = run.gameWindowRect;
    run.gameWindowRect = view.rect;
    // A resized window may have moved its board as much as a moved one.
    if (!sameRect(view.rect, before)) return ClickOutcome::Moved;
    const ScreenPoint point = clickPointOf(p, view, run.boardOffset);
    if (run.gameWindow == 0 || desktop.topLevelWindowAt(point.x, point.y) != run.gameWindow) {
        return ClickOutcome::NotOnGame;
    }
    return desktop.click(point.x, point.y, kClickKind) ? ClickOutcome::Sent : ClickOutcome::Refused;
}

void pointAtCell(const RunState& run, Desktop& desktop, GridPoint p) {
    const WindowView view = desktop.viewWindow(run.gameWindow);
    if (!view.exists || view.minimized || !sameRect(view.rect, run.gameWindowRect)) return;
    const ScreenPoint point = clickPointOf(p, view, run.boardOffset);
    desktop.movePointerTo(point.x, point.y);
}

Status stopAfter(ClickOutcome outcome) {
    switch (outcome) {
        case ClickOutcome::GameClosed: return Status::GameClosedWhileClicking;
        case ClickOutcome::GameMinimized: return Status::GameMinimizedWhileClicking;
        case ClickOutcome::Refused: return Status::GameElevated;
        case ClickOutcome::NotOnGame:  // waited out while it lasts (a withheld click)
        case ClickOutcome::Moved:
        case ClickOutcome::Sent: break;
    }
    return Status::CoveredWhileClicking;
}

}  // namespace pelmora
