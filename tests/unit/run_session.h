#pragma once

// The run of automatic clicking against a fake game that answers its clicks:
// the session the run's tests share, with the helpers that read what the run
// clicked and said.
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_game.h"
#include "fakes.h"
#include "game_session.h"
#include "run/run.h"
#include "ui/run_events.h"

namespace pelmora::testing {

using Events = std::vector<std::string>;

inline constexpr WindowHandle kGame = kSessionGame;
inline const WindowRect kGameRect = kSessionGameRect;
inline constexpr std::int32_t kHotkey = kSessionHotkey;
// At the fastest speed a tick is due again as soon as the last one has
// ended (a pair takes longer than the timer's period); this much passes
// between them.
inline constexpr std::int64_t kTickUs = 2'500;

inline CellLayout layoutOf(std::initializer_list<std::pair<GridPoint, std::int32_t>> tiles) {
    CellLayout layout = emptyLayout();
    for (const auto& [p, kind] : tiles) layout[static_cast<std::size_t>(cellIndex(p.x, p.y) - 1)] = kind;
    return layout;
}

class RunTest : public GameSession {
protected:
    RunTest() { controls.contents[ControlId::millisecondsBox] = "1"; }

    void tickStopBox(bool ticked = true) { controls.checkedFlags[ControlId::stopWhenDoneBox] = ticked; }
    void tick() {
        desktop.clock += kTickUs;
        onClickTimer(state, desktop, controls);
    }
    // Ticks until the tool stops by itself, or for at most this long.
    void tickUntilStopped(std::int64_t limitUs = 60'000'000) {
        for (std::int64_t until = desktop.clock + limitUs; running() && desktop.clock < until;) tick();
    }
    void tickFor(std::int64_t us) {
        for (std::int64_t until = desktop.clock + us; running() && desktop.clock < until;) tick();
    }
    Events clicks() const {
        Events found;
        for (const std::string& e : log.events) {
            if (e.rfind("click", 0) == 0) found.push_back(e);
        }
        return found;
    }
    // The status says the board is done with so many pairs removed, in some
    // time: "第2局完成：消除72对，用时18.4秒", "本局完成：消除3对，用时0.1秒，已停止".
    std::int32_t pairsInSummary() {
        const std::string text = status();
        const std::size_t at = text.find("消除");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + std::string("消除").size());
    }
    void expectBoardSummary(const std::string& board, std::int32_t pairs, bool stopped) {
        const std::string text = status();
        const std::string start = board + "完成：消除" + std::to_string(pairs) + "对，用时";
        const std::string end = stopped ? "秒，已停止" : "秒";
        EXPECT_EQ(text.substr(0, start.size()), start) << text;
        EXPECT_TRUE(text.size() > end.size() && text.substr(text.size() - end.size()) == end) << text;
    }
};

}  // namespace pelmora::testing
