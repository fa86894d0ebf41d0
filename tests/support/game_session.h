#pragma once

// A player's session against a fake game: the program's state, a fake
// desktop and controls recording what the program does, and the game window
// the run and hint tests open. The hot key's press and the click timer's
// tick go through the same handlers the control window calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "fake_game.h"
#include "fakes.h"
#include "ui/program_state.h"
#include "ui/run_events.h"

namespace pelmora::testing {

constexpr WindowHandle kSessionGame = 4660;
constexpr std::int32_t kSessionHotkey = 7;
inline const WindowRect kSessionGameRect{100, 80, 900, 680};

class GameSession : public ::testing::Test {
public:
    EventLog log;
    FakeDesktop desktop{log};
    FakeControls controls{log};
    ProgramState state;
    std::unique_ptr<FakeGame> game;

    GameSession() { state.hotkeyId = kSessionHotkey; }

    void openGame(const CellLayout& layout) {
        game = std::make_unique<FakeGame>(desktop, kSessionGame, kSessionGameRect, layout);
    }
    void press() { onHotkey(state, desktop, controls, kSessionHotkey, 0); }
    bool running() { return controls.periods[ControlId::clickTimer] != 0; }
    std::string status() { return controls.contents[ControlId::statusLine]; }
    std::int32_t clicksByPelmora() const {
        return static_cast<std::int32_t>(std::count_if(log.events.begin(), log.events.end(),
                                                       [](const std::string& e) { return e.rfind("click", 0) == 0; }));
    }
};

}  // namespace pelmora::testing
