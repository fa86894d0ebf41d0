#pragma once

#include <cstdint>
#include <string>

#include "game/grid.h"

namespace practice {

// A board to play, with what the log's deal line says about it.
struct Board {
    Grid grid;
    std::string source;      // the deal line's last field: the seed, or the layout file's name
    std::uint64_t seed = 0;  // the deal's seed, which also seeds --shuffle-after; 0 for a layout file
    bool fromLayout = false;
    int pairs = 0;
    int types = 0;
};

Board seededBoard(std::uint64_t seed, int pairs, int types);
// pairs and types are counted on the grid.
Board layoutBoard(const Grid& grid, const std::string& name);

// The board of round (from 1) of a run that began with first: a dealt game
// deals round r from seed + r - 1 (wrapping past 2^64 - 1 to 0), with the
// same pairs and types; a layout file is played again as it is.
Board roundBoard(const Board& first, int round);

}  // namespace practice
