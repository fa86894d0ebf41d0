#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/clock.h"
#include "game/game.h"
#include "game/lie_look.h"
#include "game/log_sink.h"
#include "game/render.h"

namespace practice {

// Pictures a real window shows that are not the board: each after the
// removed pairs named (counted over the run, as the props are) for its ms,
// or, named 0, from the window's opening until its ms after the first left
// click the window receives, so that the first look a player takes lies.
struct LieOptions {
    std::vector<int> blankAfter;  // every cell drawn as the empty cell
    int blankMs = 100;
    std::vector<int> hideAfter;  // hideTiles tiles in play drawn as empty cells
    int hideTiles = 4;
    int hideMs = 2000;
    std::vector<int> ghostAfter;  // ghostTiles empty cells drawn with tiles of types in play
    int ghostTiles = 4;
    int ghostMs = 2000;
    std::vector<int> staleAfter;  // the picture from before that pair's clicks
    int staleMs = 1000;
};

enum class Lie { Blank, Hide, Ghost, Stale };

// The lies of a run as the window's game tells them: when each starts and
// ends, which cells it takes (drawn from the board's seed and the pair's
// number, so the same clicks give the same lies), what the window draws
// meanwhile, and their log lines. Like a prop, a lie ends with its board,
// and none comes after a board's last pair.
class Lies {
public:
    Lies(const LieOptions& options, LogSink& log, const Clock& clock);

    // The window opens showing shown: the lies named 0 start.
    void open(const Scene& shown, std::uint64_t boardSeed, std::vector<Rect>& changed);
    // Every left click the window receives, first of all: the first one
    // starts the time of the lies named 0.
    void clicked(double now);
    // Before a click on the board that starts a selection, the picture the
    // window shows, in case the pair it starts is one whose picture goes stale.
    void beforeClick(const Game& game, Point boardPoint, int removedPairs, const std::function<Scene()>& shown);
    // Right after the click that removed a pair that was not its board's
    // last: the lies named for it start.
    void afterPair(int removedPairs, const Scene& shown, std::uint64_t boardSeed, std::vector<Rect>& changed);
    // The lies whose time is up by now, or all of them when the board is done.
    void end(double now, bool all, std::vector<Rect>& changed);
    std::optional<double> nextDueMs() const;

    const LieLook& look() const { return look_; }
    bool telling(Lie lie) const { return running_[index(lie)].has_value(); }

private:
    // A lie being told; no end while it waits for the window's first click.
    struct Running {
        std::optional<double> endsAtMs;
    };
    static std::size_t index(Lie lie) { return static_cast<std::size_t>(lie); }
    const std::vector<int>& namedAfter(Lie lie) const;
    int lastingMs(Lie lie) const;
    void start(Lie lie, int pairs, const Scene& shown, std::uint64_t boardSeed, std::vector<Rect>& changed);
    void hide(int pairs, const Scene& shown, std::uint64_t boardSeed, std::vector<Rect>& changed);
    void ghost(int pairs, const Scene& shown, std::uint64_t boardSeed, std::vector<Rect>& changed);
    void stop(Lie lie, double now, std::vector<Rect>& changed);

    LieOptions options_;
    LogSink& log_;
    const Clock& clock_;
    bool clickedOnce_ = false;
    std::array<std::optional<Running>, 4> running_;
    LieLook look_;
    // Held apart, so that the look's pointer to it survives a move.
    std::unique_ptr<Picture> stale_ = std::make_unique<Picture>();
    std::optional<Picture> beforePair_;  // shown before the click that started the selection
};

}  // namespace practice
