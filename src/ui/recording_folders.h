#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/board_report_text.h"

namespace pelmora {

// At most this many automatic recordings are kept: the oldest go first, so
// that a player's disk never fills.
inline constexpr std::int32_t kKeptRecordings = 10;

// "Pelmora 运行记录 2026-12-14 153012": an automatic recording's folder,
// named as a board report's is (the same "(2)" within a second), with its
// own word so that only these are counted and let go.
std::string recordingFolderName(const LocalTime& time);

// Of the folder names found beside a new recording (UTF-8), the automatic
// recordings to delete so that the newest `kept` stay, oldest first. A name
// that is not exactly a recording's (a board report, a folder the player
// named alike) is never chosen.
std::vector<std::string> recordingFoldersToLetGo(const std::vector<std::string>& names, std::int32_t kept);

}  // namespace pelmora
