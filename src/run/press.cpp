#include "run/press.h"

#include <algorithm>
#include <utility>

#include "board/analysis.h"
#include "board/board_lattice.h"
#include "board/capture_status.h"
#include "board/read_through_drawings.h"
#include "run/board_picture.h"

namespace pelmora {

namespace {

// F4's look that shows no board may have caught the game drawing over it
// (pairs of the run just stopped still being removed, which a game may draw
// for up to a second each, a selection, the pointer's highlight): it is
// taken again this often while the picture keeps changing, and judged once
// it has stayed the same for longer than a removal is drawn, or at the
// latest this long after the press. A results panel, which stays as it is,
// is refused kPressStillForUs later.
constexpr std::int64_t kPressLookGapUs = 40'000;
constexpr std::int64_t kPressStillForUs = 1'100'000;
constexpr std::int64_t kPressLooksForUs = 2'500'000;

bool samePicture(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (std::int32_t y = 0; y < a.height(); ++y) {
        if (!std::ranges::equal(a.row(y), b.row(y))) return false;
    }
    return true;
}

std::optional<Status> refusal(BoardReading& reading, RunState& run, const CaptureOutcome& capture,
                              std::int32_t periodMs) {
    if (capture.problem != CaptureProblem::None) return captureProblemStatus(capture.problem, capture.view);
    if (periodMs <= 0) return Status::SpeedNotValid;
    if (capture.view.elevatedAboveUs) return Status::GameElevated;
    if (!boardReadAtPressIsPlayable(reading, run)) {
        // A board just beyond the search is named, so that the player knows what to mend.
        const bool beyond = boardBeyondReach(reading.screenImage, reading.boardOffset).has_value();
        return beyond ? Status::BoardOutOfReach : Status::NotABoard;
    }
    return std::nullopt;
}

}  // namespace

CaptureOutcome readGameAtPress(BoardReading& reading, RunState& run, Desktop& desktop) {
    const bool blankKnown = !reading.blankTile.empty();
    const CaptureOutcome capture = captureGameWindow(reading, desktop);
    analyzeBoard(reading);
    run.drawnOverAtPress.clear();
    if (reading.screenCaptured && !reading.blankTile.empty()) {
        // A tile the player selected, a badge, pairs still going: read
        // through, so that the board starts with them.
        const DrawingsRead drawings = readThroughDrawings(reading.board, reading.blankTile);
        run.drawnOverAtPress = drawings.drawnOver;
        run.drawnOverAtPress.insert(run.drawnOverAtPress.end(), drawings.unread.begin(), drawings.unread.end());
    }
    if (!blankKnown && !reading.blankTile.empty() && !boardReadAtPressIsPlayable(reading, run)) {
        // A picture that is no board teaches nothing: forget what it taught,
        // and what was read with it.
        reading.blankTile.clear();
        for (std::int32_t i = 1; i <= reading.board.cellCount(); ++i) reading.board.cell(i).typeId = 0;
    }
    return capture;
}

bool boardReadAtPressIsPlayable(BoardReading& reading, RunState& run) {
    if (!reading.screenCaptured || reading.blankTile.empty()) return false;
    const IsFlatPicture isFlat = [&run](const TileBytes& picture) { return run.flatPictures.isFlat(picture); };
    // A flat picture taken for the empty cell leaves a board without tiles.
    // Tiles turned face-down show no pair to play until they turn up again.
    if (tileCount(reading.board) < 2 || !isBoardPicture(reading.board, isFlat) || allFaceDown(reading.board))
        return false;
    // A board a pixel beyond the search is found a pitch nearer, where it
    // may still read as a board, one column or row short: its clicks would
    // land on the neighbours of their tiles.
    return !boardJustBeyondReach(reading.screenImage, reading.boardOffset);
}

PressRead readForStart(BoardReading& reading, RunState& run, Desktop& desktop, const CaptureOutcome& pressCapture,
                       std::int32_t periodMs) {
    PressRead read{pressCapture, refusal(reading, run, pressCapture, periodMs)};
    Bitmap lastPicture = reading.screenImage;
    std::int64_t changedUs = desktop.microseconds();
    for (const std::int64_t end = changedUs + kPressLooksForUs;
         read.refusal == Status::NotABoard || read.refusal == Status::BoardOutOfReach;) {
        const std::int64_t now = desktop.microseconds();
        if (now >= end || now - changedUs >= kPressStillForUs) break;
        desktop.wait(kPressLookGapUs);
        read.capture = readGameAtPress(reading, run, desktop);
        read.refusal = refusal(reading, run, read.capture, periodMs);
        if (!samePicture(reading.screenImage, lastPicture)) {
            changedUs = desktop.microseconds();
            lastPicture = reading.screenImage;
        }
    }
    return read;
}

void beginFreshRun(RunState& run, const BoardReading& reading, const CaptureOutcome& capture, std::int64_t nowUs) {
    RunState fresh(std::move(run.planner));
    // What stays learnt from run to run: how fast the game answers, which
    // pictures are flat, the mode the press chose, what F4's look read. The
    // game may still hold the last run's first tile selected (a stop between
    // a pair's clicks): its going is the run's own doing.
    fresh.hinting = run.hinting;
    fresh.flatPictures = std::move(run.flatPictures);
    fresh.planner.forget();
    fresh.memory.timing = run.memory.timing;
    fresh.memory.lastFirstClick = run.memory.lastFirstClick;
    fresh.drawnOverAtPress = std::move(run.drawnOverAtPress);

    fresh.gameWindow = capture.window;
    // Each click reads the window's place afresh; this is where it stood.
    fresh.gameWindowRect = capture.view.rect;
    fresh.boardOffset = reading.boardOffset;
    fresh.measuredRect = capture.view.rect;
    fresh.memory.typeCounter = reading.typeCounter;
    fresh.lastLookUs = nowUs;
    for (std::int32_t cell : fresh.drawnOverAtPress) fresh.memory.drawnOver.mark(cell, nowUs);
    // F4's look is the first look: no click goes to a cell it showed empty.
    fresh.seen = reading.board;
    PairAccount opened;
    opened.openedUs = nowUs;
    fresh.memory.account = AccountOfPairs(opened);
    fresh.memory.fullestTiles = tileCount(reading.board);
    fresh.hintPace.begin(nowUs);
    fresh.tally.begin(fresh.hinting ? BoardTally::Counts::PlayerPairs : BoardTally::Counts::RunPairs);
    run = std::move(fresh);
}

}  // namespace pelmora
