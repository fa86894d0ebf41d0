#pragma once

#include "event_log.h"
#include "game/table.h"

namespace practice {

struct WindowSettings {
    Point position;
    bool exitWhenCleared = false;
    bool timeClicks = false;  // log how long each click took (PELMORA_PRACTICE_TIMING)
    bool hover = false;       // follow the pointer, for the table to light the tile under it
    bool freezes = false;     // the table may freeze after a click: keep Windows from ghosting the window
};

// Opens the game window, runs the message loop until it closes and returns
// the process exit code; 1 if the window could not be opened.
int runPracticeWindow(Table& table, const WindowSettings& settings, LogSink& log, const Clock& clock);

}  // namespace practice
