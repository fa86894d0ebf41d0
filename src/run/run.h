#pragma once

#include <cstdint>
#include <optional>

#include "board/board_reading.h"
#include "board/capture.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/status.h"
#include "run/look.h"
#include "run/run_state.h"
#include "solver/pair_search.h"

namespace pelmora {

// The run of automatic clicking: its start, its tick, its looks at the game
// and its one stop. The tool runs exactly while the click timer's period is
// not 0. A Run is made for each event and works on the state it is given.
class Run {
public:
    Run(BoardReading& reading, RunState& run, Desktop& desktop, Controls& controls)
        : reading_(reading), run_(run), desktop_(desktop), controls_(controls) {}

    // F4's start, right after its capture and analysis: refuses when the
    // game cannot be played or the speed is not valid, shows the reason and
    // returns it; otherwise binds the run to that game window, sets the
    // period, plays the first pair at once and shows the start. A capture
    // that shows no board is taken again for a moment first: the game may
    // be drawing over its board right then.
    std::optional<Status> start(const CaptureOutcome& pressCapture, std::int32_t periodMs);

    // One timer tick: at most one pair, with a look at the game between its
    // two clicks; or, when the model has no pair, a look that decides
    // whether to play on, wait or stop.
    void tick();

    // The one stop: period 0 first, so no tick follows; then the speed
    // controls enabled, the stopped title and the status.
    void stop(Status status);

private:
    std::optional<Status> refusal(const CaptureOutcome& capture, std::int32_t periodMs);
    void beginRun(const CaptureOutcome& capture);
    bool lookBeforePlaying();
    void hintingTick();
    void showRunningStatus();
    // The status while the run waits for the board, and the line as it was
    // before back when the wait ends, unless it has said something since.
    void showWaitingForBoard();
    void waitForBoardEnded();
    // Paused for a window over the board: no click until a look shows it again.
    bool waitingForTheBoard() const;
    void waitOutCover();
    void boardShownAgain();
    void withhold();
    void clickWentOut();
    bool dryBoardSettled() const;
    std::optional<RemovablePair> pairWhenDry();
    // A pair that finishes the tile left selected in the game, if any joins it.
    std::optional<RemovablePair> pairFinishingSelection();
    bool wasTakenBack(const RemovablePair& pair) const;
    // Whether the pair's first click paired its partner, a tile of a pair
    // whose click was lost and that the game kept selected: the look shows
    // the partner going.
    bool firstClickPairedLostOne(const RemovablePair& pair) const;
    // The status line names a prop while it lasts, and says again what it
    // said before once it is over.
    void showProp(Prop prop);
    void playPair(RemovablePair pair);
    // The model with the cells of pairs the game should have answered by
    // now, and has not, counted as tiles of no type.
    Board cautiousBoard(bool clicksWentLost) const;
    static bool joinsOn(const Board& board, GridPoint a, GridPoint b);
    GridPoint partnerAfterLook(const RemovablePair& pair, bool clicksWentLost) const;
    std::int32_t unansweredPairs() const;
    void waitForTheGame();
    // Whether the model still joins the pair, whatever is on its way.
    bool stillJoins(const RemovablePair& pair) const;
    void rememberPending(GridPoint a, GridPoint b);
    // Takes in a look; false when the run stopped or must look again first.
    bool takeLook(const Look& look);
    void lookAgainAfterMove();
    // The model's types for choosing pairs: tiles drawn over lately are
    // kept out of play (still tiles for the paths).
    Board playableBoard() const;
    // The model's tiles left alone for now: drawn over lately, or drawn going with their partner.
    std::vector<std::int32_t> keptFromPlay() const;
    bool tilesKeptFromPlay() const;
    bool shownEmpty(GridPoint p) const;
    bool stopped() const;
    bool gameFrozenTooLong(const Look& look);
    bool mayTakeBack(GridPoint first);
    // The game answered twice, a moment apart: it has handled the clicks
    // queued before.
    bool gameAnswersSteadily();

    BoardReading& reading_;
    RunState& run_;
    Desktop& desktop_;
    Controls& controls_;
};

// F4's look at the game: finds the game window by its title, captures and
// analyses it. An empty-cell picture learnt from a capture that shows no
// board (a results panel, a countdown) is not kept: it would spoil every
// later look.
CaptureOutcome readGameAtPress(BoardReading& reading, RunState& run, Desktop& desktop);

// Whether the model read at F4 can be played: a board picture, with an
// empty-cell picture known, and not a board just beyond the search read a
// pitch nearer (board_lattice.h).
bool boardReadAtPressIsPlayable(BoardReading& reading, RunState& run);

}  // namespace pelmora
