#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/clock.h"
#include "game/game.h"
#include "game/lies.h"
#include "game/log_sink.h"
#include "game/more_props.h"
#include "game/render.h"
#include "game/round_board.h"

namespace practice {

// What the real game does besides the rules, that Pelmora has to live with.
// A run with several rounds sees the shuffle, the dropped click, each freeze
// and each prop once, by counting removed pairs and clicks over the whole run.
struct Disturbances {
    std::optional<int> shuffleAfter;  // rearrange the tiles right after this many removed pairs
    // The first board's seed, from which its shuffle and its marks are drawn;
    // each later board brings its own.
    std::uint64_t boardSeed = 0;
    std::optional<int> dropClick;  // ignore this left click, counting from 1
    int removeDelayMs = 0;         // a removed pair stays drawn this long
    std::vector<int> freezeAfter;  // after each of these left clicks (from 1) the game stops answering
    int freezeMs = 1000;           // for this long
    // The contest's props, each right after one of these removed pairs of
    // the run (from 1), until its time is up or its board is done: every
    // tile shows its back; the board area drawn at dimPercent brightness;
    // addPairs new pairs on empty cells (see chooseNewPairs).
    std::vector<int> faceDownAfter;
    int faceDownMs = 2000;
    std::vector<int> dimAfter;
    int dimMs = 2000;
    int dimPercent = 60;
    std::vector<int> addAfter;
    int addPairs = 1;
    MoreProps more;  // the mirror, the bomb, the fog and the wash
    // How the real game draws over its tiles.
    SelectLook selectLook = SelectLook::Gap;
    bool hover = false;    // the tile under the pointer is drawn lighter
    int vanishFrames = 1;  // pictures a lingering pair goes through over removeDelayMs
    int marks = 0;         // tiles of each board that carry a badge
    // Pictures of the board that are not the board (see Lies).
    LieOptions lies;
    // The board drawn this far from the usual place in the window: clicks
    // and the areas a change redraws are window pixels, the game's own
    // geometry is the board's.
    Point boardOffset{};
};

// The boards the window plays one after another, as the real game deals a
// new board in the same window once one is cleared.
struct RoundPlan {
    int rounds = 1;
    int interludeMs = 0;                   // the panel between two boards shows this long; 0 deals at once
    std::function<Board(int round)> deal;  // the board of round 2, 3, ...
};

// The game as its window runs it: every left click goes through here, with
// the disturbances, and is logged. Each call returns the areas of the picture
// that it changed (none when nothing did), for the window to redraw; the
// window calls handleDue once nextDueMs has come.
class Table {
public:
    Table(Game game, const Disturbances& disturbances, LogSink& log, const Clock& clock)
        : Table(game, disturbances, RoundPlan{}, log, clock) {}
    Table(Game game, const Disturbances& disturbances, RoundPlan plan, LogSink& log, const Clock& clock);

    std::vector<Rect> click(Point windowPoint);
    // With Disturbances::hover: the pointer is at windowPoint, or has left
    // the window. Only a change of the lightened tile changes the picture.
    std::vector<Rect> hover(std::optional<Point> windowPoint);
    // After a click that Disturbances::freezeAfter names (once the window has
    // shown what it did): logs `freeze`, calls sleep(freezeMs), during which
    // the game answers nothing, then logs `thaw`. Does nothing after other
    // clicks. Returns whether it froze.
    bool freezeIfDue(const std::function<void(int ms)>& sleep);
    // Does what is due by now: lets the removed pairs whose time is up
    // vanish, shows the panel once a board is clear and nothing of it is left
    // drawn (when another round follows), counts the panel down, and deals the
    // next board when the panel's time is up.
    std::vector<Rect> handleDue();
    // When handleDue next has something to do, if anything is pending.
    std::optional<double> nextDueMs() const;
    // The last round's board is cleared and nothing is left drawn on it.
    bool finished() const { return round_ >= plan_.rounds && boardDone(); }

    int round() const { return round_; }  // from 1
    Scene scene() const {
        return {game_.grid(),
                game_.selected(),
                fading_,
                panel_,
                disturbances_.selectLook,
                hovered_,
                game_.marks(),
                disturbances_.boardOffset,
                faceUpAtMs_.has_value(),
                undimAtMs_ ? disturbances_.dimPercent : 100,
                timedLooks_.looks(),
                &lies_.look()};
    }
    const Game& game() const { return game_; }

private:
    void afterRemove(double ms, const ClickResult& result, std::vector<Rect>& changed);
    // A removed pair drawn going (lingering with its path), or gone at once.
    void showGoing(double ms, const ClickResult& result, std::vector<Rect>& changed);
    // The game removes a pair by itself; returns whether that cleared the board.
    bool bomb(std::vector<Rect>& changed);
    // The point of the board a window point shows: moved by the offset and,
    // while mirrored, through the mirror.
    Point onBoard(Point windowPoint) const;
    void hoverAgain();  // the tile under the resting pointer, once the mirror flips
    void shuffle(std::vector<Rect>& changed);
    // The shuffle and the props due right after the pair just removed.
    void startDueProps(std::vector<Rect>& changed);
    void addPairs(std::vector<Rect>& changed);
    void turnFaceDown(std::vector<Rect>& changed);
    void dim(std::vector<Rect>& changed);
    // The props whose time is up by now, or all of them when the board is done.
    void endProps(double now, bool all, std::vector<Rect>& changed);
    bool boardDone() const { return game_.grid().tileCount() == 0 && fading_.empty(); }
    void endBoard(double now, std::vector<Rect>& changed);
    void countDown(double now, std::vector<Rect>& changed);
    int secondsUntilDeal(double now) const;
    void dealNext(std::vector<Rect>& changed);
    void markTiles(std::uint64_t seed);
    bool hoverShows(std::optional<Cell> cell) const;
    // The areas of the board that changed, as window pixels.
    std::vector<Rect> inWindow(std::vector<Rect> changed) const;

    Game game_;
    Disturbances disturbances_;
    RoundPlan plan_;
    LogSink& log_;
    const Clock& clock_;
    int clicks_ = 0;
    int removedPairs_ = 0;
    std::vector<FadingPair> fading_;
    int round_ = 1;
    int pairsThisRound_ = 0;
    std::optional<Panel> panel_;        // shown between two boards
    double dealAtMs_ = 0;               // when the panel's time is up
    std::optional<Cell> hovered_;       // the cell under the pointer
    bool freezeDue_ = false;            // the last click was one to freeze after
    std::optional<double> faceUpAtMs_;  // while face-down: when the faces show again
    std::optional<double> undimAtMs_;   // while dimmed: when the board is bright again
    TimedLooks timedLooks_;             // the mirror, the fog and the wash
    bool bombWaits_ = false;            // for a tile to be selected, to take its pair
    std::optional<Point> pointer_;      // where the pointer rests, as the window sees it
    Lies lies_;
};

}  // namespace practice
