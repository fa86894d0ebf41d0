#pragma once

namespace pelmora {

// What the status line under the controls says; the control window puts it
// into words. Hint is the usual F4 hint; every other status tells the player
// what went wrong and what to do.
enum class Status {
    Hint,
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
    NoPairLeft,
    GameElevated,
    GameScaled,
    NotABoard,
    BoardNotReadable,
    ClicksNotTaken,
    BoardReportSaved,     // followed by the folder it went into
    BoardReportNotSaved,
    SettingsElsewhere,     // followed by the file they are kept in
    SettingsFileTooLarge,  // followed by the file they are kept in
    SettingsNotSaved,
};

}  // namespace pelmora
