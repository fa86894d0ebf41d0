#pragma once

#include <cstdint>
#include <optional>

#include "board/board.h"
#include "board/tile_bytes.h"
#include "platform/status.h"
#include "run/board_picture.h"
#include "run/model_update.h"

namespace pelmora {

// The contest's props that change how the board looks and not what it is:
// every tile turned face-down (one back picture on each, while the game still
// takes clicks on the tiles beneath and shows a removal as an empty cell),
// or the whole board darkened for a while. Either way it is the same board.
enum class Prop {
    None,
    FaceDown,
    Dimmed,
    TooDark,  // darkened past reading: waited for
};

struct PropSeen {
    Prop prop = Prop::None;
    // Every cell of the look was read as the picture the model holds there
    // (its own tile, a pair on its way, or the empty cell): the look now
    // shows those pictures and is judged as any other. When false the look
    // is left as it was and tells nothing: the run waits for the faces, or
    // for the board to brighten, without giving up.
    bool readThrough = false;
};

// Reads a typed look through a prop, in place. Face-down: most tiles show
// one picture that the model knows as no tile's; each cell showing it (or
// it drawn over) shows, for the run, the tile the model holds there. Cells
// the model holds empty that show a back (a tile dropped while face-down)
// cannot be read: the run waits. Darkened: one change of brightness turns
// the model's pictures and the empty cell into what most cells show; each
// cell is read as the picture it is turned from. A look that already shows
// the model's pictures is left alone, at the cost of one comparison.
// heldCell is a cell clicked a moment ago (drawn selected), or 0.
PropSeen seeThroughProps(const Board& model, const ModelMemory& memory, const TileBytes& blankTile,
                         const IsFlatPicture& isFlat, std::int32_t heldCell, Board& seen);

// Whether a typed board shows one picture on every tile, more than two of
// them: a board turned face-down, which no one can play from its pictures.
bool allFaceDown(const Board& typed);

// What the status line says while a prop lasts, if anything: a prop read
// through, or one that keeps the run waiting.
std::optional<Status> propStatus(Prop prop);

}  // namespace pelmora
