#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

namespace pelmora {

// The tiles the game shows drawn over (a selection, a badge, the pointer's
// highlight, a pair of the player's still going), each since when. Such a
// tile is still there for the paths, but it may be a tile on its way out:
// the run does not click it until the drawing has lasted a while.
class DrawnOverCells {
public:
    DrawnOverCells() { clear(); }

    void clear() {
        sinceUs_.fill(-1);
        cameInPlay_.fill(false);
    }
    // Keeps the earliest time a cell was seen drawn over, and whether the
    // run had seen its tile plain before (a drawing that came during the
    // run), rather than drawn over since the board was first read (a badge
    // the deal carries).
    void mark(std::int32_t cell, std::int64_t nowUs, bool cameInPlay = false) {
        const auto at = static_cast<std::size_t>(cell);
        if (sinceUs_[at] >= 0) return;
        sinceUs_[at] = nowUs;
        cameInPlay_[at] = cameInPlay;
    }
    void unmark(std::int32_t cell) {
        sinceUs_[static_cast<std::size_t>(cell)] = -1;
        cameInPlay_[static_cast<std::size_t>(cell)] = false;
    }
    bool isDrawnOver(std::int32_t cell) const { return sinceUs_[static_cast<std::size_t>(cell)] >= 0; }
    bool cameInPlay(std::int32_t cell) const { return cameInPlay_[static_cast<std::size_t>(cell)]; }
    // Drawn over, and for less than `lastingUs`.
    bool isFresh(std::int32_t cell, std::int64_t nowUs, std::int64_t lastingUs) const {
        const std::int64_t since = sinceUs_[static_cast<std::size_t>(cell)];
        return since >= 0 && nowUs - since < lastingUs;
    }

private:
    std::array<std::int64_t, kCellCount + 1> sinceUs_{};  // by cellIndex; -1: not drawn over
    std::array<bool, kCellCount + 1> cameInPlay_{};
};

}  // namespace pelmora
