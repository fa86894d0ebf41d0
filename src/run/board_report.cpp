#include "run/board_report.h"

#include <memory>

#include "board/analysis.h"
#include "board/board_reading.h"

namespace pelmora {

namespace {

// Beyond the board, the window's frame and background show a skin or a
// theme Pelmora has not met; the board alone would hide them. Taken from
// the same source as the board, and left out when it cannot be had.
void copyWholeWindow(Bitmap& picture, Desktop& desktop, const CaptureOutcome& capture) {
    const CapturePlan plan = planCapture(capture.view);
    const CaptureSource source =
        plan == CapturePlan::WindowImage ? CaptureSource::WindowImage : CaptureSource::ScreenCopy;
    const WindowRect whole{0, 0, kCaptureWidth, kCaptureHeight};
    CapturedArea area;
    if (!desktop.captureArea(capture.window, source, whole, area) || isUniform(area)) return;
    picture.writePixels(area.left, area.top, area.width, area.height, area.stride, area.pixels);
}

}  // namespace

BoardSnapshot snapshotBoard(const TileBytes& learntBlank, Desktop& desktop) {
    auto reading = std::make_unique<BoardReading>();
    reading->blankTile = learntBlank;
    BoardSnapshot snapshot;
    snapshot.blankKnown = !learntBlank.empty();
    snapshot.capture = captureGameWindow(*reading, desktop);
    if (snapshot.capture.problem != CaptureProblem::None) return snapshot;

    copyWholeWindow(reading->screenImage, desktop, snapshot.capture);
    analyzeBoard(*reading);
    snapshot.picture = std::move(reading->screenImage);
    snapshot.play = playBoardDry(reading->board, reading->boardOffset);
    return snapshot;
}

}  // namespace pelmora
