#pragma once

#include <windows.h>

#include <string>

#include "platform/controls.h"
#include "platform/desktop.h"
#include "ui/program_state.h"

namespace pelmora {

// "保存棋盘图片" in the control window's system menu: saves what Pelmora sees
// of the game, and what it makes of it, in a new folder a player can send.

// The menu item's command. The system keeps the low four bits of a system
// command for itself and uses the values from 0xF000 on.
inline constexpr UINT kBoardReportCommand = 0x0110;

void addBoardReportToSystemMenu(HWND window);

inline bool isBoardReportCommand(WPARAM command) { return (command & 0xFFF0) == kBoardReportCommand; }

// Captures the game as F4 does, into a reading of its own (only the run's
// learnt empty cell is read from state, so a run in progress goes on
// undisturbed), writes 棋盘.bmp and 棋盘.txt into a new folder under the
// player's Pictures (else Documents), opens it unless a run is in progress
// (its window could cover the board), and says on the status line where it
// went or why nothing was saved. The folder, or "" when none was made.
std::wstring saveBoardReport(const ProgramState& state, Desktop& desktop, Controls& controls);

// A new folder of this name (UTF-8) under the player's Pictures (else
// Documents), "(2)", "(3)", ... after it when one is there; "" when none
// could be made.
std::wstring makeReportFolder(const std::string& nameUtf8);

}  // namespace pelmora
