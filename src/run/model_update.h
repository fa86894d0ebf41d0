#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/board.h"
#include "run/board_picture.h"
#include "run/model_memory.h"

namespace pelmora {

enum class LookVerdict {
    Same,       // the game shows what the model expects
    Updated,    // the model took in what changed: lost clicks, a reshuffle, the player's clicks
    NewBoard,   // another board altogether (a new deal): the model is that board now
    Unsettled,  // the picture is changing or is no board: nothing was taken from it
};

struct LookContext {
    std::int64_t nowUs = 0;
    // A cell clicked a moment ago whose partner is still to come: the game
    // may be drawing it selected, so its picture says nothing.
    std::int32_t heldCell = 0;
    IsFlatPicture isFlat;
    // The empty cell's picture, so that what is drawn over an empty cell is
    // told from a tile; none when null.
    const TileBytes* blankTile = nullptr;
    // The game answers no message at all: it is frozen (a busy machine), so
    // a pair it has not answered yet is waited for, not taken for lost.
    bool gameBusy = false;
};

struct LookOutcome {
    LookVerdict verdict = LookVerdict::Same;
    std::int32_t lostPairs = 0;      // pairs put back: their clicks did not take
    std::int32_t removedPairs = 0;   // pending pairs the game has now shown empty
    std::int32_t answeredPairs = 0;  // pending pairs the game was first seen to answer
    // A new deal closes the board before it: its account, final.
    std::optional<PairAccount> closedBoard;
};

// Brings the model in line with a typed look at the game. What is seen wins,
// with care for what is still changing:
// - a pending pair shown empty is done; one shown still untouched after the
//   game's slowest answer so far is put back (a click the game did not take),
//   unless the game is frozen; one shown drawn away waits. A tile of the
//   pair shown drawn over while the other is untouched or gone is a
//   selection: still there;
// - a cell showing another known picture is typed afresh (a reshuffle); a
//   tile shown empty is empty (the player's own click);
// - a tile shown drawn over is read through the drawing (picture_likeness.h):
//   as the tile it is close to, else as the tile the model holds there, and
//   it is marked drawn over;
// - pictures the model does not know, over cells it holds empty, are drawn
//   over the board (a path line) unless the whole look is a new board;
// - anything else that does not fit (a known tile where the model has none,
//   a flat patch over a tile, more drawn-over tiles than a board shows, a
//   result with more unpaired types than the model has) is a picture
//   mid-change or no board: nothing of it is taken in.
// Cell pictures in the model follow what is taken in, so the next look
// compares with them.
// The account (memory.account) follows the same verdicts: a pending pair
// shown empty, or a put-back pair shown empty after all, is a pair the game
// took; tiles the model held that go otherwise are others' (the player's).
// A new deal closes the account, with the pairs still on their way when
// the board was otherwise empty (the game took them: it dealt anew), and
// opens the next board's.
LookOutcome updateModelFromLook(Board& model, ModelMemory& memory, const Board& seen, const LookContext& context);

}  // namespace pelmora
