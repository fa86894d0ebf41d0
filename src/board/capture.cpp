#include "board/capture.h"

#include "board/board_geometry.h"
#include "board/board_lattice.h"

namespace pelmora {

namespace {

// The game's own window title, matched exactly. The desktop takes UTF-8 and
// looks it up as UTF-16, so it is found whatever the system's code page is.
constexpr const char* kGameWindowTitle = "QQ游戏 - 连连看角色版";

// A player must see the whole board: a copy of the screen shows whatever
// lies over it, and clicks would land there too.
CaptureProblem problemWithView(Desktop& desktop, WindowHandle window, const WindowView& view,
                               const WindowRect& boardArea) {
    if (view.minimized) return CaptureProblem::Minimized;
    if (!view.exists || !view.visible) return CaptureProblem::NoWindow;
    const WindowRect board = screenAreaOf(boardArea, view);
    if (!desktop.onScreen(board)) return CaptureProblem::OffScreen;

    bool ours = false;
    for (const CoveringWindow& cover : desktop.windowsOver(window, board)) {
        if (!cover.ours) return CaptureProblem::Covered;
        ours = true;
    }
    // Our own window never spoils a capture of its own: it steps aside.
    if (ours && (!desktop.moveOwnWindowOff(board) || !desktop.windowsOver(window, board).empty())) {
        return CaptureProblem::OwnWindowCovers;
    }
    return CaptureProblem::None;
}

CaptureProblem copyBoard(BoardReading& reading, Desktop& desktop, WindowHandle window, const WindowView& view) {
    const CapturePlan plan = planCapture(view);
    if (plan == CapturePlan::Refuse) return CaptureProblem::Scaled;
    const CaptureSource source =
        plan == CapturePlan::ScreenCopy ? CaptureSource::ScreenCopy : CaptureSource::WindowImage;
    CapturedArea area;
    if (!desktop.captureArea(window, source, kCaptureArea, area)) {
        return source == CaptureSource::ScreenCopy ? CaptureProblem::NoImage : CaptureProblem::Scaled;
    }
    // A window that cannot draw itself gives one flat colour. On the screen,
    // a window not drawn yet (just restored, or hung) shows one flat colour
    // too; learning the empty cell from it would spoil the whole run, so a
    // flat screen teaches nothing until the empty cell is known.
    if (isUniform(area)) {
        if (source == CaptureSource::WindowImage) return CaptureProblem::Scaled;
        if (reading.blankTile.empty()) return CaptureProblem::NoImage;
    }

    // The depth is read before create, so a capture keeps the depth the
    // previous one left (a fresh Bitmap's on the first capture). Only the
    // board area and the margin it is looked for in are copied; analysis
    // reads nothing else.
    const std::int16_t depth = reading.screenImage.bitDepth();
    reading.screenImage.create(kCaptureWidth, kCaptureHeight, depth);
    reading.screenImage.writePixels(area.left, area.top, area.width, area.height, area.stride, area.pixels);
    return CaptureProblem::None;
}

}  // namespace

CapturePlan planCapture(const WindowView& view) {
    if (imageScaleOf(view).isOne()) return CapturePlan::ScreenCopy;
    // Redrawn at the monitor's DPI: the window's own image is not the game's
    // picture either, so nothing is pixel-exact.
    if (view.gdiScaled) return CapturePlan::Refuse;
    return CapturePlan::WindowImage;
}

bool isUniform(const CapturedArea& area) {
    if (area.pixels == nullptr || area.width <= 0 || area.height <= 0) return true;
    const std::uint32_t first = area.pixels[0] & 0x00FFFFFFu;
    for (std::int32_t y = 0; y < area.height; ++y) {
        const std::uint32_t* row = area.pixels + static_cast<std::ptrdiff_t>(y) * area.stride;
        for (std::int32_t x = 0; x < area.width; ++x) {
            if ((row[x] & 0x00FFFFFFu) != first) return false;
        }
    }
    return true;
}

CaptureOutcome captureGameWindow(BoardReading& reading, Desktop& desktop) {
    CaptureOutcome outcome;
    outcome.window = desktop.findWindow(kGameWindowTitle);
    outcome.view = desktop.viewWindow(outcome.window);
    outcome.problem = problemWithView(desktop, outcome.window, outcome.view, kBoardArea);
    if (outcome.problem == CaptureProblem::None)
        outcome.problem = copyBoard(reading, desktop, outcome.window, outcome.view);
    // A window not measured before: its board is looked for, and where it
    // is found must be on the screen and uncovered as the expected place was.
    if (outcome.problem == CaptureProblem::None) {
        reading.screenCaptured = true;
        locateBoard(reading);
        if (!reading.boardOffset.isZero())
            outcome.problem = problemWithView(desktop, outcome.window, outcome.view, boardAreaAt(reading.boardOffset));
    }

    // Without a picture of the board analysis must not learn a blank tile,
    // or the real game's empty cells would count as a tile type for the rest
    // of the run.
    reading.screenCaptured = outcome.problem == CaptureProblem::None;
    reading.typeCounter = 0;
    return outcome;
}

CaptureOutcome captureKnownWindow(BoardReading& reading, Desktop& desktop, WindowHandle window) {
    CaptureOutcome outcome;
    outcome.window = window;
    outcome.view = desktop.viewWindow(window);
    if (outcome.view.minimized) {
        outcome.problem = CaptureProblem::Minimized;
    } else if (!outcome.view.exists || !outcome.view.visible) {
        outcome.problem = CaptureProblem::NoWindow;
    } else {
        outcome.problem = copyBoard(reading, desktop, window, outcome.view);
    }
    reading.screenCaptured = outcome.problem == CaptureProblem::None;
    reading.typeCounter = 0;
    return outcome;
}

}  // namespace pelmora
