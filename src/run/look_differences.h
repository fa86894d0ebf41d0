#pragma once

#include <cstdint>
#include <vector>

#include "board/board.h"
#include "run/known_pictures.h"
#include "run/model_update.h"

namespace pelmora {

// Types with an odd number of tiles; unread tiles are no type.
std::int32_t unpairedTypes(const CellTypes& types);
CellTypes typesOf(const Board& board);

// What the look shows, cell by cell, of the cells the model is sure of.
struct Differences {
    CellTypes types{};                              // the model's types with the look's news
    std::vector<std::int32_t> retyped;              // cells now showing another known picture
    std::vector<std::int32_t> drawnOver;            // tiles shown drawn over
    std::vector<std::int32_t> plain;                // tiles shown as their plain picture again
    bool tileGone = false;                          // a tile the model holds is shown empty
    bool flatOverTile = false;                      // a flat patch where the model holds a tile: no board
    std::vector<std::int32_t> retypedUnderDrawing;  // tiles drawn over that are another tile now
    std::int32_t unreadOverTiles = 0;               // tiles drawn over so that they read as no tile
    std::vector<std::int32_t> unknownTiles;         // those, the held cell and pending tiles that read as no tile
    std::vector<std::int32_t> unknownOverEmpty;     // pictures the model does not know, over empty cells
    std::int32_t tileOverEmpty = 0;                 // known pictures where the model has no tile
};

// Compares a typed look with the model, cell by cell; the cells of pairs on
// their way are the watch's (pairs_on_their_way.h).
Differences compare(const Board& model, const ModelMemory& memory, const Board& seen, const KnownPictures& known,
                    const LookContext& context);

// Pictures over empty cells that are neither the empty cell drawn over (a
// path line) nor anything the model knows, with the known tiles where the
// model has none: what the model cannot explain.
std::int32_t unexplainedCells(const Board& seen, const KnownPictures& known, const ModelMemory& memory,
                              const Differences& d);

}  // namespace pelmora
