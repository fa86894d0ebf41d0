#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/status.h"

namespace pelmora {

inline constexpr const char* kStartedTitle = "已经开始自动点击";
inline constexpr const char* kStoppedTitle = "已经停止自动点击";

// The status line lent to a passing state (a prop, a wait for the board):
// while it lasts the line names it, and after it the line says again what it
// said before, unless it has told the player something else meanwhile.
class LentStatusLine {
public:
    // Shows the status. The line as it was is kept to be given back, unless
    // it is lent already: then the line from before the first loan is kept.
    void lend(Controls& controls, Status status);
    void giveBack(Controls& controls);

private:
    bool lent_ = false;
    std::string before_;
    std::string shown_;
};

// The speed controls are read only at a start, so they are disabled while the tool runs.
void setSpeedControlsDisabled(Controls& controls, bool disabled);

// A run that stops at the end of its board plays one board: its round is
// not named.
void showBoardSummary(Controls& controls, BoardSummary summary);

}  // namespace pelmora
