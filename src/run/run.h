#pragma once

#include <cstdint>
#include <optional>

#include "board/board_reading.h"
#include "board/capture.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/status.h"
#include "run/look.h"
#include "run/pair_choice.h"
#include "run/pair_clicks.h"
#include "run/pauses.h"
#include "run/press.h"
#include "run/run_state.h"
#include "solver/pair_search.h"

namespace pelmora {

// The run of automatic clicking, its conductor: its start, its tick, its
// looks at the game and its one stop. The rooms it calls judge and return
// verdicts (press.h, pair_choice.h, pair_clicks.h, pauses.h, look.h); only
// the conductor acts on them. The tool runs exactly while the click
// timer's period is not 0. A Run is made for each event and works on the
// state it is given.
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
    // The model: what the run believes the board is.
    Board& model() { return reading_.board; }
    const Board& model() const { return reading_.board; }
    PairChoiceView choiceView() const;
    std::optional<RemovablePair> choosePair();
    void hintingTick();
    void showRunningStatus();
    // The status line is lent to a wait for the board while a cover or a
    // withheld click lasts, and given back once neither does.
    void showWaitingForBoard();
    void waitForBoardEnded();
    LookTaken waitOutCover();
    void boardShownAgain();
    void withhold();
    void clickWentOut();
    // The status line names a prop while it lasts, and says again what it
    // said before once it is over.
    void showProp(std::optional<Status> status);
    LookTaken act(const PauseVerdict& verdict);
    void act(const PairFate& fate);
    bool dryBoardSettled() const;
    std::optional<RemovablePair> pairWhenDry();
    void playPair(const RemovablePair& pair);
    void waitForTheGame();
    // Takes in a look: play on, look again first, or stopped.
    LookTaken takeLook(const Look& look);
    bool lookBeforePlaying();
    bool shownEmpty(GridPoint p) const { return run_.seen.at(p).typeId == 0; }

    BoardReading& reading_;
    RunState& run_;
    Desktop& desktop_;
    Controls& controls_;
};

}  // namespace pelmora
