#include "run/unexplained_look.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "board/read_through_drawings.h"
#include "run/board_picture.h"
#include "run/known_pictures.h"
#include "run/look_differences.h"
#include "run/pairs_on_their_way.h"
#include "run/prop_looks.h"

namespace pelmora {

namespace {

// Whether a look that is plainly a board is a new deal. A deal is a fresh,
// full board: any board over a board cleared (the model holds no tile);
// over tiles left, a board at least as full as this one ever was, with
// tiles on cells the model holds empty and most of the model's tiles gone
// or showing another picture. Everything else that changes much of the
// picture is the same board: a reshuffle moves the tiles it has (no tile
// where none was), new tiles dropped on empty cells leave the others as
// they were, and tiles turned face-down or darkened are read through
// before (prop_looks.h). How much of the picture changed decides nothing.
bool tilesBeyondPairsGoing(const ModelMemory& memory, const Board& fresh) {
    for (std::int32_t i = 1; i <= fresh.cellCount(); ++i) {
        if (fresh.cell(i).typeId == 0 || onFadingPair(memory, i)) continue;
        const bool pending =
            std::any_of(memory.pending.begin(), memory.pending.end(), [i](const PendingPair& p) { return p.holds(i); });
        if (!pending) return true;
    }
    return false;
}

bool isNewDeal(const Board& model, const ModelMemory& memory, const Board& fresh) {
    std::array<const TileBytes*, kCellCount + 1> held{};
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        if (model.cell(i).typeId != 0) held[static_cast<std::size_t>(i)] = &model.cell(i).image;
    }
    // Over a board cleared, a look whose tiles all lie where the run's
    // last pairs are still drawn going is those pairs, not a deal.
    if (tileCount(model) == 0) return tilesBeyondPairsGoing(memory, fresh);
    for (const PendingPair& pair : memory.pending) {
        for (std::size_t k = 0; k < 2; ++k) held[static_cast<std::size_t>(pair.cells[k])] = &pair.pictures[k];
    }
    std::int32_t heldTiles = 0;
    std::int32_t kept = 0;
    std::int32_t overEmpty = 0;
    for (std::int32_t i = 1; i <= fresh.cellCount(); ++i) {
        const TileBytes* was = held[static_cast<std::size_t>(i)];
        const bool shown = fresh.cell(i).typeId != 0;
        if (was != nullptr) ++heldTiles;
        if (was != nullptr && shown && *was == fresh.cell(i).image) ++kept;
        if (was == nullptr && shown) ++overEmpty;
    }
    return overEmpty > 0 && 2 * kept < heldTiles && tileCount(fresh) >= memory.fullestTiles;
}

// The model's own board read afresh: its tiles shown empty went by others'
// hands (the player's), or, clicked by the run, with another it clicked.
void countTilesGoneInAFreshRead(PairsSeenGone& gone, const Board& model, const ModelMemory& memory, const Board& fresh,
                                const LookContext& context) {
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        if (model.cell(i).typeId == 0 || fresh.cell(i).typeId != 0) continue;
        if (clickedByTheRun(memory, i, context.heldCell)) {
            ++gone.strayTiles;
        } else {
            ++gone.othersTiles;
        }
    }
}

}  // namespace

// The look is a board of its own that the model cannot explain, taken
// whole. Its pictures are read through the game's drawings first. It is a
// new deal when it is a fresh, full board (isNewDeal); otherwise it is taken only when plainly a board, every picture
// in pairs and none unread (a model that lost track of a few tiles), not a picture mid-change nor a tile drawn over.
// The tile the run has just clicked is drawn selected: its own click
// explains the drawing, so it shows, for a look taken whole, the picture the
// model holds there, of the type of another cell showing it.
void showHeldTileAsHeld(const Board& model, std::int32_t heldCell, Board& fresh) {
    if (heldCell == 0 || model.cell(heldCell).typeId == 0 || fresh.cell(heldCell).typeId == 0) return;
    const TileBytes& held = model.cell(heldCell).image;
    for (std::int32_t i = 1; i <= fresh.cellCount(); ++i) {
        if (i != heldCell && fresh.cell(i).typeId != 0 && fresh.cell(i).image == held) {
            fresh.cell(heldCell).typeId = fresh.cell(i).typeId;
            fresh.cell(heldCell).image = held;
            return;
        }
    }
}

std::optional<TakenBoard> takeNewBoard(Board& model, ModelMemory& memory, const Board& seen, const LookContext& context,
                                       PairsSeenGone& gone) {
    Board fresh = seen;
    showHeldTileAsHeld(model, context.heldCell, fresh);
    const TileBytes noBlank;
    const DrawingsRead drawings = readThroughDrawings(fresh, context.blankTile ? *context.blankTile : noBlank);
    if (tileCount(fresh) < 2 || !isBoardPicture(fresh, context.isFlat)) return std::nullopt;
    TakenBoard taken;
    // Backs on every tile are no board to play, whatever they lie over.
    if (allFaceDown(fresh)) return std::nullopt;
    taken.newDeal = isNewDeal(model, memory, fresh);
    if (!taken.newDeal && (!drawings.unread.empty() || unpairedTypes(typesOf(fresh)) > 0)) return std::nullopt;
    if (!taken.newDeal) countTilesGoneInAFreshRead(gone, model, memory, fresh, context);
    const KnownPictures known(model, memory, context.blankTile);
    std::unordered_map<std::int32_t, std::int32_t> newTypes;  // fresh type -> model type
    CellTypes types{};
    for (std::int32_t i = 1; i <= fresh.cellCount(); ++i) {
        const Cell& shown = fresh.cell(i);
        if (shown.typeId == 0 || isUnreadTile(shown.typeId)) {
            types[static_cast<std::size_t>(i)] = shown.typeId;
            continue;
        }
        auto [it, added] = newTypes.try_emplace(shown.typeId, 0);
        if (added) {
            it->second = known.typeOf(shown.image);
            if (it->second == 0) it->second = ++memory.typeCounter;
        }
        types[static_cast<std::size_t>(i)] = it->second;
    }
    // Pairs clicked a moment ago whose tiles still show as they were are
    // still on their way: they stay pending, out of the model.
    std::vector<FadingPair> fadingNow;
    std::erase_if(memory.pending, [&](const PendingPair& pair) {
        const bool asTheyWere =
            seen.cell(pair.cells[0]).image == pair.pictures[0] && seen.cell(pair.cells[1]).image == pair.pictures[1];
        if (asTheyWere) return false;
        ++taken.goneOnTheirWay;
        // A game removes both tiles at once: a cell of the pair empty or
        // showing another tile's picture plainly, the other too, is the pair
        // gone and new tiles dropped where it was.
        const auto goneOrTile = [&](std::size_t k) {
            const Cell& shown = seen.cell(pair.cells[k]);
            return shown.typeId == 0 || (shown.image != pair.pictures[k] && known.typeOf(shown.image) != 0);
        };
        if (goneOrTile(0) && goneOrTile(1)) {
            ++taken.shownEmpty;
        } else if (!taken.newDeal) {
            // The model's board read afresh over a pair still going (drawn
            // over with its path): it counts once its cells show empty.
            fadingNow.push_back(FadingPair{pair.cells, pair.clickedUs, pair.waitedOnFrozenGame});
        }
        return true;
    });
    for (const PendingPair& pair : memory.pending) {
        for (std::int32_t cell : pair.cells) types[static_cast<std::size_t>(cell)] = 0;
    }
    for (std::int32_t i = 1; i <= fresh.cellCount(); ++i) {
        model.cell(i).typeId = types[static_cast<std::size_t>(i)];
        model.cell(i).image = fresh.cell(i).image;
    }
    memory.lost.clear();
    if (taken.newDeal) memory.fading.clear();
    memory.fading.insert(memory.fading.end(), fadingNow.begin(), fadingNow.end());
    memory.drawnOver.clear();
    for (std::int32_t i : drawings.drawnOver) memory.drawnOver.mark(i, context.nowUs);
    for (std::int32_t i : drawings.unread) memory.drawnOver.mark(i, context.nowUs);
    const std::int32_t tilesNow = tileCount(model) + 2 * static_cast<std::int32_t>(memory.pending.size());
    memory.fullestTiles = taken.newDeal ? tilesNow : std::max(memory.fullestTiles, tilesNow);
    return taken;
}

// Whether the model's tiles are one pair, of one type.
bool onlyOnePair(const Board& model) {
    std::int32_t type = 0;
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        const std::int32_t t = model.cell(i).typeId;
        if (t == 0) continue;
        if (type != 0 && t != type) return false;
        type = t;
    }
    return type != 0 && !isUnreadTile(type);
}

// The account after a look taken whole. A new deal closes the board: the
// pairs still on their way count when the board was otherwise empty (the
// game dealt anew, so it took them), never when tiles were left (their
// cells are the deal's now). The model's own board read afresh keeps its
// account, and a pair on its way counts when the look shows its cells
// empty.
void countTakenWhole(PairsSeenGone& gone, const TakenBoard& taken, bool boardWasEmpty, bool onePairLeft) {
    if (!taken.newDeal) {
        gone.runPairs += taken.shownEmpty;
        return;
    }
    gone.newDeal = true;
    if (boardWasEmpty) gone.closingRunPairs += taken.goneOnTheirWay;
    // The board's one pair left went as the deal came, unseen: the deal
    // came because the board was cleared, by someone else's last pair (the
    // run's own would be on its way).
    if (onePairLeft) gone.closingOthersTiles += 2;
}

}  // namespace pelmora
