#include "run/look.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/analysis.h"
#include "board/board_geometry.h"
#include "board/board_lattice.h"
#include "board/capture.h"

namespace pelmora {

namespace {

// Pelmora's own windows do not count: they step aside or go (a menu).
bool boardHidden(Desktop& desktop, WindowHandle window, const WindowView& view, BoardOffset offset) {
    const WindowRect board = screenAreaOf(boardAreaAt(offset), view);
    if (!desktop.onScreen(board)) return true;
    const std::vector<CoveringWindow> covers = desktop.windowsOver(window, board);
    return std::any_of(covers.begin(), covers.end(), [](const CoveringWindow& cover) { return !cover.ours; });
}

bool sizeChanged(const WindowRect& now, const WindowRect& before) {
    return now.right - now.left != before.right - before.left || now.bottom - now.top != before.bottom - before.top;
}

// Only once a pair has waited on the game longer than it usually takes to
// answer is the game asked whether it is frozen at all: the question waits
// on a frozen game for up to kFrozenProbeUs.
constexpr std::int64_t kFrozenProbeUs = 30'000;

bool frozenWhileAwaited(RunState& run, Desktop& desktop, std::int64_t now) {
    const ModelMemory& memory = run.memory;
    const bool awaited = std::any_of(memory.pending.begin(), memory.pending.end(), [&](const PendingPair& pair) {
        return !pair.anyTouched() && now - pair.clickedUs >= memory.timing.noAnswerUs();
    });
    if (!awaited || desktop.windowAnswers(run.gameWindow, kFrozenProbeUs)) return false;
    run.lastFrozenUs = now;
    return true;
}

// Asked before the capture as well as after it: a pop-up that lies over the
// board while the screen is copied and is gone by the question after it
// would otherwise leave its pixels in a look taken for the board's.
bool hiddenBeforeCapture(Desktop& desktop, WindowHandle window, BoardOffset offset) {
    const WindowView view = desktop.viewWindow(window);
    return view.exists && view.visible && !view.minimized && boardHidden(desktop, window, view, offset);
}

}  // namespace

Look lookAtGame(BoardReading& reading, RunState& run, Desktop& desktop, std::int32_t heldCell) {
    Look look;
    const bool hiddenBefore = hiddenBeforeCapture(desktop, run.gameWindow, run.boardOffset);
    const CaptureOutcome capture = captureKnownWindow(reading, desktop, run.gameWindow);
    const std::int64_t now = desktop.microseconds();
    run.lastLookUs = now;
    if (capture.problem == CaptureProblem::Minimized) {
        look.problem = LookProblem::GameMinimized;
        return look;
    }
    if (capture.problem == CaptureProblem::NoWindow) {
        look.problem = LookProblem::GameClosed;
        return look;
    }
    // A picture with another window over the board shows that window, not
    // the game: it is not compared with the model at all, and no click goes
    // out until a look shows the board again.
    if (hiddenBefore || boardHidden(desktop, run.gameWindow, capture.view, run.boardOffset)) {
        look.problem = LookProblem::Covered;
        return look;
    }
    if (capture.problem != CaptureProblem::None) {
        look.outcome.verdict = LookVerdict::Unsettled;
        return look;
    }
    // A window resized since its board was found may have moved its board
    // within it (a move alone does not): it is found again.
    if (sizeChanged(capture.view.rect, run.measuredRect)) {
        locateBoard(reading);
        run.boardOffset = reading.boardOffset;
        run.measuredRect = capture.view.rect;
    }
    // The look is typed on a board of its own: the model is what the run
    // believes, and only the comparison below may change it.
    std::swap(reading.board, run.seen);
    analyzeBoard(reading);
    std::swap(reading.board, run.seen);
    look.gameFrozen = frozenWhileAwaited(run, desktop, now);
    LookContext context{now, heldCell, [&run](const TileBytes& picture) { return run.flatPictures.isFlat(picture); }};
    context.blankTile = &reading.blankTile;
    // Tiles turned face-down or a board darkened are the same board: read
    // as the model's pictures where that is sure, else nothing is taken in.
    const PropSeen prop =
        seeThroughProps(reading.board, run.memory, reading.blankTile, context.isFlat, heldCell, run.seen);
    look.prop = prop.prop;
    if (prop.prop != Prop::None && !prop.readThrough) {
        look.outcome.verdict = LookVerdict::Unsettled;
        return look;
    }
    // A game that has just woken handles the clicks that queued first, and
    // draws them after: it is given the usual answer time before a pair
    // that waits on it counts as lost.
    context.gameBusy = run.lastFrozenUs >= 0 && now - run.lastFrozenUs < run.memory.timing.noAnswerUs();
    look.outcome = updateModelFromLook(reading.board, run.memory, run.seen, context);
    return look;
}

std::optional<Status> stopAfter(LookProblem problem) {
    switch (problem) {
        case LookProblem::None: return std::nullopt;
        case LookProblem::GameClosed: return Status::GameClosedWhileClicking;
        case LookProblem::GameMinimized: return Status::GameMinimizedWhileClicking;
        case LookProblem::Covered: return Status::CoveredWhileClicking;
    }
    return Status::GameClosedWhileClicking;
}

}  // namespace pelmora
