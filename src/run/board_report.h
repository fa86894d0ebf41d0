#pragma once

#include "board/capture.h"
#include "solver/dry_play.h"
#include "board/tile_bytes.h"
#include "platform/bitmap.h"

namespace pelmora {

// The game as Pelmora reads it at one moment, for a player to send when it
// misreads a board: the picture, and what it made of it.
struct BoardSnapshot {
    CaptureOutcome capture;  // problem None: the rest holds the reading
    // The game window's picture: all of it when it could be copied, else
    // the board area on black, as an F4 capture keeps it.
    Bitmap picture;
    DryPlay play;
    bool blankKnown = false;  // the run had learnt the empty cell before
};

// Captures and reads the game as F4 does, into a reading of its own that
// starts from the empty cell the run has learnt (learntBlank, empty when
// none), so that a run in progress is not disturbed.
BoardSnapshot snapshotBoard(const TileBytes& learntBlank, Desktop& desktop);

}  // namespace pelmora
