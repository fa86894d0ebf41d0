#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/clock.h"
#include "game/game.h"
#include "game/log_sink.h"
#include "game/render.h"

namespace practice {

// What the real game does besides the rules, that Pelmora has to live with.
struct Disturbances {
    std::optional<int> shuffleAfter;  // rearrange the tiles right after this many removed pairs
    std::uint64_t shuffleSeed = 0;
    std::optional<int> dropClick;  // ignore this left click, counting from 1
    int removeDelayMs = 0;         // a removed pair stays drawn this long
};

// The game as its window runs it: every left click goes through here, with
// the disturbances, and is logged. Each call returns the areas of the picture
// that it changed (none when nothing did), for the window to redraw; the
// window calls vanishDue once nextVanishMs has come.
class Table {
public:
    Table(Game game, const Disturbances& disturbances, LogSink& log, const Clock& clock)
        : game_(std::move(game)), disturbances_(disturbances), log_(log), clock_(clock) {}

    std::vector<Rect> click(Point windowPoint);
    // Lets the removed pairs whose time is up vanish.
    std::vector<Rect> vanishDue();
    // When the next removed pair is due to vanish, if any is still drawn.
    std::optional<double> nextVanishMs() const;
    // The board is cleared and nothing is left drawn on it.
    bool finished() const { return game_.grid().tileCount() == 0 && fading_.empty(); }

    Scene scene() const { return {game_.grid(), game_.selected(), fading_}; }
    const Game& game() const { return game_; }

private:
    void afterRemove(double ms, const ClickResult& result, std::vector<Rect>& changed);
    void shuffle(std::vector<Rect>& changed);

    Game game_;
    Disturbances disturbances_;
    LogSink& log_;
    const Clock& clock_;
    int clicks_ = 0;
    int removedPairs_ = 0;
    std::vector<FadingPair> fading_;
};

}  // namespace practice
