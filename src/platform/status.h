#pragma once

#include <cstdint>

namespace pelmora {

// What the status line under the controls says; the control window puts it
// into words. PressToStart is the usual line, how F4 starts and stops the
// tool; every other status tells the player what went wrong and what to do.
enum class Status {
    PressToStart,
    NoGame,
    GameMinimized,
    BoardOffScreen,
    BoardCovered,
    BoardNotShown,
    OwnWindowCovers,
    SpeedNotValid,
    GameClosedWhileClicking,
    GameMinimizedWhileClicking,
    CoveredWhileClicking,
    WaitingForBoard,  // a run paused while the board is covered or off the screen
    NoPairLeft,
    GameElevated,
    GameScaled,
    NotABoard,
    BoardOutOfReach,  // a board's lattice lies just beyond where the board is looked for
    BoardNotReadable,
    ClicksNotTaken,
    BoardReportSaved,  // followed by the folder it went into
    BoardReportNotSaved,
    SettingsElsewhere,     // followed by the file they are kept in
    SettingsFileTooLarge,  // followed by the file they are kept in
    SettingsNotSaved,
    Hinting,  // hint mode runs: frames on a pair, no click
    // A contest prop lasts: the tiles are face-down (played, or framed, from
    // memory), or the board is darkened (read through).
    TilesFaceDown,
    BoardDimmed,
    // A prop keeps the run waiting: refusals under the backs (the tiles were
    // moved beneath them: the faces are waited for, then the board is read
    // afresh); a board darkened past reading.
    TilesMovedUnderBacks,
    BoardTooDark,
    // After a stop's own words: the run's last moments were written to a
    // folder, named after it.
    RecordingSaved,
};

// What a board took once it is done (cleared, or a new deal or the panel
// between rounds follows): the words come from the control window.
struct BoardSummary {
    std::int32_t round = 0;         // which board of the run, from 1; 0 when the run plays one board only
    std::int32_t pairs = 0;         // the pairs Pelmora removed on it
    std::int64_t milliseconds = 0;  // from its first click to its last
    bool stopped = false;           // the run stopped with it
};

}  // namespace pelmora
