#pragma once

#include <cstdint>
#include <string>

#include "solver/dry_play.h"
#include "platform/desktop.h"

namespace pelmora {

// A moment on the player's clock.
struct LocalTime {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
};

// What the report says about where the board was read, besides the board.
struct BoardReportFacts {
    LocalTime takenAt;
    std::string pelmoraVersion;  // e.g. "1.2.0"
    std::string windowsVersion;  // e.g. "Windows 10.0.19045", or with Wine's version
    WindowView gameView;         // the game window as it was captured
    bool blankKnown = false;     // the run had learnt the empty cell before
    bool running = false;        // Pelmora was clicking at the time
};

// "Pelmora 棋盘 2026-12-14 153012": the report's folder, sorted by time.
std::string boardReportFolderName(const LocalTime& time);

inline constexpr const char* kBoardReportPictureName = "棋盘.bmp";
inline constexpr const char* kBoardReportTextName = "棋盘.txt";

// The report's text, UTF-8 with CRLF line ends (a player on Windows 7 opens
// it in Notepad): the facts in Chinese for the player who sends
// it, then the grid and dry play exactly as pelmora-inspect prints them for
// the picture, so the two can be compared line for line.
std::string boardReportText(const BoardReportFacts& facts, const DryPlay& play);

}  // namespace pelmora
