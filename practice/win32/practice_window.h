#pragma once

#include "event_log.h"
#include "game/game.h"
#include "game/render.h"

namespace practice {

struct WindowSettings {
    Point position;
    bool exitWhenCleared = false;
};

// Opens the game window, runs the message loop until it closes and returns
// the process exit code; 1 if the window could not be opened.
int runPracticeWindow(Game& game, const WindowSettings& settings, EventLog& log, const Clock& clock);

}  // namespace practice
