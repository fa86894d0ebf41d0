#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/tile_bytes.h"

namespace pelmora {

// Whether a pair's two cells hold this one.
inline bool holdsCell(const std::array<std::int32_t, 2>& cells, std::int32_t cell) {
    return cells[0] == cell || cells[1] == cell;
}

// A pair whose two clicks went out and that the model already counts as
// removed, until a look at the game shows both cells empty. A game takes a
// moment to draw a removal (the real one animates it), and a click can be
// lost on its way: the pair is watched until the screen says which.
struct PendingPair {
    std::array<std::int32_t, 2> cells{};  // cellIndex of the two tiles
    std::int32_t typeId = 0;              // their type in the model
    std::array<TileBytes, 2> pictures{};  // what the two cells showed before the clicks
    std::int64_t clickedUs = 0;           // when the second click went out
    std::array<bool, 2> touched{};        // seen showing anything but its old picture
    std::array<bool, 2> gone{};           // seen empty
    // Showing its old picture in the latest look: whatever was drawn over
    // it meanwhile (the pointer's highlight, a selection the game took
    // back), the tile is there.
    std::array<bool, 2> plainNow{};
    // Seen showing a tile picture the model knows, of this model type (its
    // own or another): the pair did not go, a tile lies there.
    std::array<std::int32_t, 2> shownTile{};
    std::int64_t lastUntouchedAgeUs = -1;  // how old the pair was when last seen untouched
    // Seen untouched while the game was frozen: its answer says nothing of
    // how fast the game answers.
    bool waitedOnFrozenGame = false;

    bool holds(std::int32_t cell) const { return holdsCell(cells, cell); }
    bool anyTouched() const { return touched[0] || touched[1]; }
    bool stillThere(std::size_t k) const { return !touched[k] || plainNow[k]; }
    bool bothGone() const { return gone[0] && gone[1]; }
    bool tileShown() const { return shownTile[0] != 0 || shownTile[1] != 0; }
};

using PendingPairs = std::vector<PendingPair>;

}  // namespace pelmora
