#pragma once

#include <cstdint>
#include <vector>

#include "board/board.h"
#include "run/model_memory.h"
#include "run/known_pictures.h"
#include "run/look_differences.h"
#include "run/model_update.h"

namespace pelmora {

// A pair's clicks went out at clickedUs: the model holds its two tiles
// removed, and the pair is watched on its way until a look says what became
// of it. A pair put back as lost that holds either cell is the run's to play
// again.
void watchPair(Board& model, ModelMemory& memory, GridPoint a, GridPoint b, std::int64_t clickedUs);

// Forgets the pairs put back as lost that hold any of these cells: the run is
// playing them again, and their going is its own doing. A pair a reshuffle
// came before is kept unless played again whole: its late clicks may have
// taken it already (it shows drawn over), and the new pair is then refused.
void forgetLostPairs(ModelMemory& memory, std::int32_t cellA, std::int32_t cellB);

// Records what a look shows of each pending pair. Returns how many pairs
// the game was first seen to answer.
std::int32_t notePendingPairs(ModelMemory& memory, const Board& seen, const KnownPictures& known,
                              const LookContext& context);

// A pair put back as lost that the game shows empty after all was only
// slow: the run waits that much longer next time. Returns those pairs.
std::vector<LostPair> noteLateAnswers(ModelMemory& memory, const Board& seen, std::int64_t nowUs);

// Pairs still fading that a look shows gone at last, or that remain over a
// board otherwise empty: the game took them (the returned ones count).
std::vector<FadingPair> fadedPairs(ModelMemory& memory, const Board& seen, const KnownPictures& known, bool boardEmpty,
                                   std::int64_t nowUs);

bool onFadingPair(const ModelMemory& memory, std::int32_t cell);

// What becomes of each pending pair after a look, by index into memory.pending.
struct PendingVerdicts {
    std::vector<std::size_t> done;      // shown empty
    std::vector<std::size_t> lost;      // shown untouched too long
    std::vector<std::size_t> replaced;  // another tile shown where the pair was
    std::vector<std::size_t> stale;     // drawn away for too long
};

// boardReshuffled: the look shows other tiles on cells beside the pairs'
// (a reshuffle), so a tile shown where a pair was means its clicks missed.
PendingVerdicts judgePendingPairs(const ModelMemory& memory, const LookContext& context, bool boardReshuffled);
// Pairs done, lost, replaced or stale leave the watch; lost and replaced
// ones are watched on as lost pairs.
void settlePendingPairs(ModelMemory& memory, const PendingVerdicts& verdicts, std::int64_t nowUs);
// Tiles of lost and replaced pairs seen gone: each went with another tile
// the run clicked, not its partner (a tile the game kept selected after a
// lost or rejected click, paired by a later click), so two make a pair of
// the run's. A reshuffle moves tiles among their cells and never empties
// one: after it, a pair's cell shown empty was emptied by a click.
std::int32_t tilesGoneOutOfTheirPairs(const ModelMemory& memory, const PendingVerdicts& verdicts);
// The model's types after the verdicts: tiles of lost and replaced pairs back.
void applyPendingVerdicts(const ModelMemory& memory, const PendingVerdicts& verdicts, Differences& d);

// Whether the run clicked this tile and it is no pair on its way: put back
// after a lost click, or the first tile of a pair whose partner is still to
// come or was never sent.
bool clickedByTheRun(const ModelMemory& memory, std::int32_t cell, std::int32_t heldCell);

}  // namespace pelmora
