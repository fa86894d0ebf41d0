#include "run/model_update.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "board/picture_likeness.h"
#include "board/read_through_drawings.h"
#include "run/prop_looks.h"

namespace pelmora {

namespace {

using CellTypes = std::array<std::int32_t, kCellCount + 1>;  // by cellIndex; [0] unused

// The model's type of each picture it holds, tiles and pending pairs alike,
// and a reader of pictures drawn over. A tile seen drawn over does not stand
// for its type while a plain picture of the type is known.
class KnownPictures {
public:
    KnownPictures(const Board& model, const ModelMemory& memory, const TileBytes* blankTile) {
        for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
            if (!memory.drawnOver.isDrawnOver(i)) add(model.cell(i));
        }
        for (const PendingPair& pair : memory.pending) pictures_.try_emplace(pair.typeId, pair.pictures.data());
        for (std::int32_t i = 1; i <= model.cellCount(); ++i) add(model.cell(i));
        if (blankTile != nullptr && !blankTile->empty()) reader_.add(0, *blankTile);
        for (const auto& [type, picture] : pictures_) reader_.add(type, *picture);
        // Every picture a tile of the model shows, badges and all: a tile
        // moved by a reshuffle shows one of them exactly.
        for (std::int32_t i = 1; i <= model.cellCount(); ++i) addVariant(model.cell(i).typeId, model.cell(i).image);
        for (const PendingPair& pair : memory.pending) {
            for (const TileBytes& picture : pair.pictures) addVariant(pair.typeId, picture);
        }
    }

    // The model type showing exactly this picture, or 0 when the model knows none.
    std::int32_t typeOf(const TileBytes& picture) const {
        for (const auto& [type, known] : variants_) {
            if (*known == picture) return type;
        }
        return 0;
    }

    // The type (0: the empty cell) this picture is close to, through a drawing.
    std::optional<std::int32_t> readThrough(const TileBytes& picture) const { return reader_.read(picture); }
    // Whether a picture is close to the given one of a type's, through a drawing.
    bool close(const TileBytes& picture, const TileBytes& known) const {
        return differingPixels(picture, known, reader_.limit()) < reader_.limit();
    }

private:
    void add(const Cell& cell) {
        if (cell.typeId != 0 && !isUnreadTile(cell.typeId)) pictures_.try_emplace(cell.typeId, &cell.image);
    }
    void addVariant(std::int32_t type, const TileBytes& picture) {
        if (type == 0 || isUnreadTile(type)) return;
        for (const auto& [known, variant] : variants_) {
            if (known == type && *variant == picture) return;
        }
        variants_.emplace_back(type, &picture);
    }
    std::map<std::int32_t, const TileBytes*> pictures_;                // a plain picture of each type
    std::vector<std::pair<std::int32_t, const TileBytes*>> variants_;  // every picture of each type
    PictureReader reader_;
};

// A look numbers its types afresh, each picture exactly; each is matched to
// the model's once.
class SeenTypes {
public:
    explicit SeenTypes(const KnownPictures& known) : known_(known) {}

    std::int32_t modelTypeOf(const Cell& seen) {
        auto [it, added] = map_.try_emplace(seen.typeId, 0);
        if (added) it->second = known_.typeOf(seen.image);
        return it->second;
    }

private:
    const KnownPictures& known_;
    std::unordered_map<std::int32_t, std::int32_t> map_;
};

enum class PendingCellShows { Untouched, Empty, OwnDrawnOver, AnotherTile, Changed };

PendingCellShows whatPendingCellShows(const PendingPair& pair, std::size_t k, const Cell& shown,
                                      const KnownPictures& known, std::int32_t& shownType) {
    shownType = 0;
    if (shown.typeId == 0) return PendingCellShows::Empty;
    if (shown.image == pair.pictures[k]) return PendingCellShows::Untouched;
    shownType = known.typeOf(shown.image);
    if (shownType != 0 && shownType != pair.typeId) return PendingCellShows::AnotherTile;
    if (shownType == 0 && known.close(shown.image, pair.pictures[k])) return PendingCellShows::OwnDrawnOver;
    // The empty cell under another pair's path (a game that draws its
    // removals long draws later paths over cells gone before): gone. Taken
    // for drawn still, the pair would be watched, and teach a removal's
    // time, for as long as later paths cross it.
    if (shownType == 0 && known.readThrough(shown.image) == std::optional<std::int32_t>{0})
        return PendingCellShows::Empty;
    return PendingCellShows::Changed;
}

// Records what the look shows of each pending pair.
// Returns how many pairs the game was first seen to answer.
std::int32_t notePendingPairs(ModelMemory& memory, const Board& seen, const KnownPictures& known,
                              const LookContext& context) {
    std::int32_t answered = 0;
    for (PendingPair& pair : memory.pending) {
        const bool touchedBefore = pair.anyTouched();
        std::array<PendingCellShows, 2> shows{};
        std::array<std::int32_t, 2> types{};
        for (std::size_t k = 0; k < 2; ++k)
            shows[k] = whatPendingCellShows(pair, k, seen.cell(pair.cells[k]), known, types[k]);
        // A game removes both tiles of a pair at once: with one of them
        // untouched the pair was not removed, and the other, drawn over, is
        // a tile still (selected, or under the pointer). With one gone, the
        // other drawn over as itself is a tile left selected.
        const bool oneUntouched = shows[0] == PendingCellShows::Untouched || shows[1] == PendingCellShows::Untouched;
        for (std::size_t k = 0; k < 2; ++k) {
            pair.shownTile[k] = 0;
            pair.plainNow[k] = shows[k] == PendingCellShows::Untouched;
            const bool otherGone = shows[1 - k] == PendingCellShows::Empty;
            switch (shows[k]) {
                case PendingCellShows::Untouched: break;
                case PendingCellShows::Empty: pair.gone[k] = pair.touched[k] = true; break;
                case PendingCellShows::OwnDrawnOver:
                    if (!oneUntouched && !otherGone) pair.touched[k] = true;
                    break;
                // A tile picture where the pair was: the clicks missed (a
                // reshuffle came first), and that tile is there now.
                case PendingCellShows::AnotherTile:
                    pair.touched[k] = true;
                    pair.shownTile[k] = types[k];
                    break;
                case PendingCellShows::Changed:
                    if (!oneUntouched) pair.touched[k] = true;
                    break;
            }
        }
        if (!pair.anyTouched()) {
            pair.lastUntouchedAgeUs = context.nowUs - pair.clickedUs;
            pair.waitedOnFrozenGame = pair.waitedOnFrozenGame || context.gameBusy;
        } else if (!touchedBefore && !pair.tileShown()) {
            ++answered;
            if (pair.lastUntouchedAgeUs >= 0 && !pair.waitedOnFrozenGame)
                memory.timing.noteAnswered(pair.lastUntouchedAgeUs);
        }
    }
    return answered;
}

// A pair put back as lost that the game shows empty after all was only
// slow: the run waits that much longer next time. Returns those pairs.
std::vector<LostPair> noteLateAnswers(ModelMemory& memory, const Board& seen, std::int64_t nowUs) {
    constexpr std::int64_t kWatchRestoredUs = 2'000'000;
    std::vector<LostPair> late;
    std::erase_if(memory.lost, [&](const LostPair& pair) {
        const std::int64_t age = nowUs - pair.clickedUs;
        if (seen.cell(pair.cells[0]).typeId == 0 && seen.cell(pair.cells[1]).typeId == 0) {
            if (!pair.afterReshuffle) memory.timing.noteLateAnswer(age);
            late.push_back(pair);
            return true;
        }
        return age > kWatchRestoredUs;
    });
    return late;
}

// Pairs still fading that a look shows gone at last (their cells empty, or
// the empty cell under another pair's path), or that remain over a board
// otherwise empty: the game took them. Returns those not counted before; a
// pair watched too long is let go uncounted. One counted over an empty
// board is watched on until its cells show empty. A pair seen gone tells
// how long the game draws a removal: a game that draws one longer than a
// pair is watched would otherwise never be learnt, and its pairs, the
// player's among them, would be forgotten too soon again and again.
std::vector<FadingPair> fadedPairs(ModelMemory& memory, const Board& seen, const KnownPictures& known, bool boardEmpty,
                                   std::int64_t nowUs) {
    constexpr std::int64_t kWatchFadingUs = 13'000'000;
    const auto shownEmpty = [&](std::int32_t cell) {
        return seen.cell(cell).typeId == 0 ||
               known.readThrough(seen.cell(cell).image) == std::optional<std::int32_t>{0};
    };
    std::vector<FadingPair> faded;
    std::vector<FadingPair> watched;
    for (FadingPair pair : memory.fading) {
        const bool gone = shownEmpty(pair.cells[0]) && shownEmpty(pair.cells[1]);
        if (gone && !pair.waitedOnFrozenGame) memory.timing.noteRemoved(nowUs - pair.clickedUs);
        if ((gone || boardEmpty) && !pair.counted) {
            faded.push_back(pair);
            pair.counted = true;
        }
        if (!gone && nowUs - pair.clickedUs <= kWatchFadingUs) watched.push_back(pair);
    }
    memory.fading = std::move(watched);
    return faded;
}

bool onFadingPair(const ModelMemory& memory, std::int32_t cell) {
    return std::any_of(memory.fading.begin(), memory.fading.end(),
                       [cell](const FadingPair& p) { return p.holds(cell); });
}

// Types with an odd number of tiles; unread tiles are no type.
std::int32_t unpairedTypes(const CellTypes& types) {
    std::unordered_map<std::int32_t, std::int32_t> counts;
    for (std::size_t i = 1; i < types.size(); ++i) {
        if (types[i] != 0 && !isUnreadTile(types[i])) ++counts[types[i]];
    }
    return static_cast<std::int32_t>(
        std::count_if(counts.begin(), counts.end(), [](const auto& entry) { return entry.second % 2 != 0; }));
}

CellTypes typesOf(const Board& board) {
    CellTypes types{};
    for (std::int32_t i = 1; i <= board.cellCount(); ++i) types[static_cast<std::size_t>(i)] = board.cell(i).typeId;
    return types;
}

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

void readTileDrawnOver(Differences& d, std::int32_t i, std::int32_t modelType, const Cell& shown,
                       const KnownPictures& known, const LookContext& context) {
    const std::optional<std::int32_t> read = known.readThrough(shown.image);
    if (read && *read != 0 && *read != modelType) {
        // Another tile under a drawing: a reshuffle the game draws over.
        d.types[static_cast<std::size_t>(i)] = *read;
        d.retypedUnderDrawing.push_back(i);
    } else if (!read || *read == 0) {
        ++d.unreadOverTiles;
        d.unknownTiles.push_back(i);
        if (context.isFlat && context.isFlat(shown.image)) d.flatOverTile = true;
    }
    d.drawnOver.push_back(i);
}

Differences compare(const Board& model, const ModelMemory& memory, const Board& seen, const KnownPictures& known,
                    const LookContext& context) {
    std::array<bool, kCellCount + 1> watched{};
    for (const PendingPair& pair : memory.pending) {
        for (std::int32_t cell : pair.cells) watched[static_cast<std::size_t>(cell)] = true;
    }
    SeenTypes seenTypes(known);
    Differences d;
    d.types = typesOf(model);
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        const Cell& expected = model.cell(i);
        const Cell& shown = seen.cell(i);
        if (watched[static_cast<std::size_t>(i)]) continue;
        if (shown.typeId == 0) {
            if (expected.typeId != 0) {
                d.types[static_cast<std::size_t>(i)] = 0;
                d.tileGone = true;
            }
            continue;
        }
        if (expected.typeId != 0 && shown.image == expected.image) {
            if (memory.drawnOver.isDrawnOver(i)) d.plain.push_back(i);
            continue;
        }
        const std::int32_t type = seenTypes.modelTypeOf(shown);
        if (type != 0) {
            if (expected.typeId == 0) {
                ++d.tileOverEmpty;
            } else {
                if (type != expected.typeId) d.types[static_cast<std::size_t>(i)] = type;
                d.retyped.push_back(i);
            }
            continue;
        }
        // The cell just clicked may be drawn selected: only another tile
        // there (a reshuffle) counts.
        if (i == context.heldCell) {
            if (expected.typeId != 0) d.unknownTiles.push_back(i);
            continue;
        }
        if (expected.typeId == 0) {
            d.unknownOverEmpty.push_back(i);
        } else {
            readTileDrawnOver(d, i, expected.typeId, shown, known, context);
        }
    }
    return d;
}

// Pictures over empty cells that are neither the empty cell drawn over (a
// path line) nor anything the model knows, with the known tiles where the
// model has none: what the model cannot explain.
std::int32_t unexplainedCells(const Board& seen, const KnownPictures& known, const ModelMemory& memory,
                              const Differences& d) {
    std::int32_t unexplained = d.tileOverEmpty;
    for (std::int32_t i : d.unknownOverEmpty) {
        // A pair still fading is drawn there.
        if (onFadingPair(memory, i)) continue;
        if (known.readThrough(seen.cell(i).image) != std::optional<std::int32_t>{0}) ++unexplained;
    }
    for (std::int32_t i : d.drawnOver) {
        if (!known.readThrough(seen.cell(i).image)) ++unexplained;
    }
    return unexplained;
}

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

bool clickedByTheRun(const ModelMemory& memory, std::int32_t cell, std::int32_t heldCell);

// What taking a look whole did.
struct TakenBoard {
    bool newDeal = false;  // another board altogether, not the model's board read afresh
    // Pairs that were on their way and are not any more: their cells belong
    // to what the look shows. Of those, the ones whose cells it shows empty.
    std::int32_t goneOnTheirWay = 0;
    std::int32_t shownEmpty = 0;
};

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

// The look is a board of its own that the model cannot explain, taken
// whole. Its pictures are read through the game's drawings first. It is a
// new deal when it is a fresh, full board (isNewDeal); otherwise it is taken only when plainly a board, every picture
// in pairs and none unread (a model that lost track of a few tiles), not a picture mid-change nor a tile drawn over.
std::optional<TakenBoard> takeNewBoard(Board& model, ModelMemory& memory, const Board& seen, const LookContext& context,
                                       PairsSeenGone& gone) {
    Board fresh = seen;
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

struct PendingVerdicts {
    std::vector<std::size_t> done;      // shown empty
    std::vector<std::size_t> lost;      // shown untouched too long
    std::vector<std::size_t> replaced;  // another tile shown where the pair was
    std::vector<std::size_t> stale;     // drawn away for too long
};

// A pair's cells showing tiles again while the rest of the board kept its
// pictures: the game took the pair and dropped new tiles there (a prop that
// puts new pairs on any empty cell). A tile shown there after a reshuffle
// means the clicks missed instead.
bool tilesDroppedOnPair(const PendingPair& pair, bool boardReshuffled) {
    return !boardReshuffled && (pair.shownTile[0] != 0 || pair.gone[0]) && (pair.shownTile[1] != 0 || pair.gone[1]);
}

PendingVerdicts judgePendingPairs(const ModelMemory& memory, const LookContext& context, bool boardReshuffled) {
    PendingVerdicts verdicts;
    // A game takes its clicks in the order they come: once it has answered a
    // later pair, an earlier one still untouched was lost on its way. A game
    // that answers nothing at all is only busy, up to a point; a frozen one
    // is waited for.
    bool laterAnswered = false;
    for (std::size_t k = memory.pending.size(); k-- > 0;) {
        const PendingPair& pair = memory.pending[k];
        const std::int64_t age = context.nowUs - pair.clickedUs;
        const bool untouchedTile = pair.stillThere(0) || pair.stillThere(1);
        const bool overdue = age >= memory.timing.noAnswerUs() && !context.gameBusy;
        if (pair.bothGone() || tilesDroppedOnPair(pair, boardReshuffled)) {
            verdicts.done.push_back(k);
        } else if (pair.tileShown()) {
            verdicts.replaced.push_back(k);
        } else if (untouchedTile && ((laterAnswered && age >= ReactionTiming::kLostInOrderUs) || overdue)) {
            // A tile still untouched is still there, whatever became of the
            // other one (a stray selection in the game may have paired it
            // with something else).
            verdicts.lost.push_back(k);
        } else if (pair.anyTouched() && age > memory.timing.forgetAfterUs()) {
            verdicts.stale.push_back(k);
        }
        laterAnswered = laterAnswered || pair.anyTouched();
    }
    return verdicts;
}

void settlePendingPairs(ModelMemory& memory, const PendingVerdicts& verdicts, std::int64_t nowUs) {
    for (std::size_t k : verdicts.done) {
        const PendingPair& pair = memory.pending[k];
        if (!pair.waitedOnFrozenGame) memory.timing.noteRemoved(nowUs - pair.clickedUs);
        // Its tiles went with it: no pair watched after a reshuffle holds them any more.
        std::erase_if(memory.lost, [&](const LostPair& watched) {
            return watched.afterReshuffle &&
                   std::find_first_of(watched.cells.begin(), watched.cells.end(), pair.cells.begin(),
                                      pair.cells.end()) != watched.cells.end();
        });
    }
    for (std::size_t k : verdicts.lost) {
        const PendingPair& pair = memory.pending[k];
        // Only the tiles put back are watched for a late answer.
        const std::int32_t first = pair.stillThere(0) ? pair.cells[0] : pair.cells[1];
        const std::int32_t second = pair.stillThere(1) ? pair.cells[1] : pair.cells[0];
        memory.lost.push_back(LostPair{{first, second}, pair.clickedUs});
    }
    for (std::size_t k : verdicts.replaced) {
        // Clicks a reshuffle came before may still reach the game, late: on
        // the tiles it put there they remove a pair, or leave one selected
        // that goes with the run's next click.
        const PendingPair& pair = memory.pending[k];
        if (!pair.gone[0] && !pair.gone[1]) memory.lost.push_back(LostPair{pair.cells, pair.clickedUs, true});
    }
    std::vector<bool> drop(memory.pending.size(), false);
    for (const auto* list : {&verdicts.done, &verdicts.lost, &verdicts.replaced, &verdicts.stale}) {
        for (std::size_t k : *list) drop[k] = true;
    }
    std::size_t k = 0;
    std::erase_if(memory.pending, [&](const PendingPair&) { return drop[k++]; });
}

void applyPendingVerdicts(const ModelMemory& memory, const PendingVerdicts& verdicts, Differences& d) {
    for (std::size_t k : verdicts.lost) {
        const PendingPair& pair = memory.pending[k];
        for (std::size_t c = 0; c < 2; ++c) {
            if (pair.stillThere(c)) d.types[static_cast<std::size_t>(pair.cells[c])] = pair.typeId;
        }
    }
    for (std::size_t k : verdicts.replaced) {
        const PendingPair& pair = memory.pending[k];
        for (std::size_t c = 0; c < 2; ++c) {
            const std::int32_t cell = pair.cells[c];
            std::int32_t& type = d.types[static_cast<std::size_t>(cell)];
            if (pair.stillThere(c)) {
                type = pair.typeId;
            } else if (pair.shownTile[c] != 0) {
                type = pair.shownTile[c];
                d.retyped.push_back(cell);
            } else {
                // Neither gone nor a tile it can read (a tile selected and
                // lit, after a reshuffle): a tile of no known type, until a
                // look shows its picture plainly. Like any tile read as
                // none, it may be the twin a retyped type misses.
                type = pair.gone[c] ? 0 : unreadTileType(cell);
                if (!pair.gone[c]) d.unknownTiles.push_back(cell);
            }
        }
    }
}

// Whether the run clicked this tile and it is no pair on its way: put back
// after a lost click, or the first tile of a pair whose partner is still to
// come or was never sent.
bool clickedByTheRun(const ModelMemory& memory, std::int32_t cell, std::int32_t heldCell) {
    return cell == heldCell || cell == memory.lastFirstClick ||
           std::any_of(memory.lost.begin(), memory.lost.end(), [&](const LostPair& p) { return p.holds(cell); });
}

// The run's pairs the look shows gone (pending pairs shown empty, pairs put
// back as lost shown empty after all) are pairs the game took. A tile the
// run clicked that goes otherwise went with another tile it clicked (a tile
// the game kept selected after a lost click, paired by the run's next
// click): two such tiles are a pair of the run's too. Every other tile of
// the model that went is others' doing (the player's clicks).
// Called before the model takes in the look.
void countWhatWent(PairsSeenGone& gone, const Board& model, const ModelMemory& memory, const Differences& d,
                   const std::vector<LostPair>& lateAnswers, const std::vector<FadingPair>& faded,
                   std::int32_t heldCell, std::int32_t removedPairs) {
    gone.runPairs += removedPairs + static_cast<std::int32_t>(lateAnswers.size());
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        if (model.cell(i).typeId == 0 || d.types[static_cast<std::size_t>(i)] != 0) continue;
        const auto holds = [i](const auto& p) { return p.holds(i); };
        // A late answer or a faded pair counted already; a pair still fading
        // counts when it has faded.
        if (std::any_of(lateAnswers.begin(), lateAnswers.end(), holds)) continue;
        if (std::any_of(faded.begin(), faded.end(), holds)) continue;
        if (std::any_of(memory.fading.begin(), memory.fading.end(), holds)) continue;
        if (clickedByTheRun(memory, i, heldCell)) {
            ++gone.strayTiles;
        } else {
            ++gone.othersTiles;
        }
    }
}

LookOutcome unsettled(std::int32_t answered) {
    LookOutcome outcome;
    outcome.verdict = LookVerdict::Unsettled;
    outcome.answeredPairs = answered;
    return outcome;
}

}  // namespace

void forgetLostPairs(ModelMemory& memory, std::int32_t cellA, std::int32_t cellB) {
    std::erase_if(memory.lost, [&](const LostPair& pair) {
        if (pair.afterReshuffle) {
            const std::array<std::int32_t, 2> played{cellA, cellB};
            return std::is_permutation(pair.cells.begin(), pair.cells.end(), played.begin());
        }
        return std::any_of(pair.cells.begin(), pair.cells.end(),
                           [&](std::int32_t cell) { return cell == cellA || cell == cellB; });
    });
}

namespace {

LookOutcome judgeLook(Board& model, ModelMemory& memory, const Board& seen, const LookContext& context,
                      PairsSeenGone& gone) {
    const KnownPictures known(model, memory, context.blankTile);
    const std::int32_t answered = notePendingPairs(memory, seen, known, context);
    const std::vector<LostPair> lateAnswers = noteLateAnswers(memory, seen, context.nowUs);

    Differences d = compare(model, memory, seen, known, context);
    const std::int32_t modelTiles = tileCount(model);
    // Known tiles where the model has none, or pictures it cannot explain:
    // maybe a new deal, or the board read afresh.
    const std::int32_t unexplained = unexplainedCells(seen, known, memory, d);
    if (unexplained > 0 || d.tileOverEmpty > 0) {
        const bool boardWasEmpty = modelTiles == 0;
        const bool onePairLeft = modelTiles == 2 && memory.pending.empty() && onlyOnePair(model);
        if (const std::optional<TakenBoard> taken = takeNewBoard(model, memory, seen, context, gone)) {
            LookOutcome outcome;
            outcome.verdict = taken->newDeal ? LookVerdict::NewBoard : LookVerdict::Updated;
            outcome.answeredPairs = answered;
            countTakenWhole(gone, *taken, boardWasEmpty, onePairLeft);
            if (!taken->newDeal) outcome.removedPairs = taken->shownEmpty;
            return outcome;
        }
    }
    // What is left unknown over empty cells is drawn over the board.
    const bool tooMuchDrawnOver = d.unreadOverTiles > fewUnpairedPictures(modelTiles);
    if (d.tileOverEmpty > 0 || d.flatOverTile || tooMuchDrawnOver) return unsettled(answered);

    const PendingVerdicts verdicts = judgePendingPairs(memory, context, !d.retyped.empty());
    applyPendingVerdicts(memory, verdicts, d);
    // A result with more unpaired types than the model is a picture mid-
    // change, unless tiles that read as no tile account for them: each may
    // be the missing twin of one (a tile selected and lit after a reshuffle).
    // Those then become tiles of unread type until they show plainly.
    const std::int32_t unpairedBefore = unpairedTypes(typesOf(model));
    if (unpairedTypes(d.types) > unpairedBefore) {
        for (std::int32_t i : d.unknownTiles) d.types[static_cast<std::size_t>(i)] = unreadTileType(i);
        const auto unknown = static_cast<std::int32_t>(d.unknownTiles.size());
        if (unknown == 0 || unpairedTypes(d.types) > unpairedBefore + unknown) {
            return unsettled(answered);
        }
        d.retypedUnderDrawing.insert(d.retypedUnderDrawing.end(), d.unknownTiles.begin(), d.unknownTiles.end());
    }

    LookOutcome outcome;
    outcome.answeredPairs = answered;
    outcome.lostPairs = static_cast<std::int32_t>(verdicts.lost.size());
    outcome.removedPairs = static_cast<std::int32_t>(verdicts.done.size());
    // Pairs drawn away longer than a removal was ever seen to take are
    // watched on as fading. Over a board otherwise empty they count at once
    // (the panel between rounds may lie over their cells: the game took
    // them, it put the panel up); over tiles left, once their cells show
    // empty.
    for (std::size_t k : verdicts.stale) {
        const PendingPair& pair = memory.pending[k];
        if (modelTiles == 0 || (pair.touched[0] && pair.touched[1]))
            memory.fading.push_back(FadingPair{pair.cells, pair.clickedUs, pair.waitedOnFrozenGame});
    }
    // Before the pending pairs go: the pictures read through are theirs too.
    const std::vector<FadingPair> faded = fadedPairs(memory, seen, known, modelTiles == 0, context.nowUs);
    gone.runPairs += static_cast<std::int32_t>(faded.size());
    for (std::size_t k : verdicts.lost) {
        // A tile of a lost pair seen gone went with another the run clicked.
        for (std::size_t c = 0; c < 2; ++c) {
            if (memory.pending[k].gone[c]) ++gone.strayTiles;
        }
    }
    settlePendingPairs(memory, verdicts, context.nowUs);
    countWhatWent(gone, model, memory, d, lateAnswers, faded, context.heldCell, outcome.removedPairs);
    // A cell's picture always stays one of its type's: the next look
    // compares with it, and a reshuffle is read by it.
    for (std::int32_t i : d.retyped) model.cell(i).image = seen.cell(i).image;
    for (std::int32_t i : d.retypedUnderDrawing) model.cell(i).image = seen.cell(i).image;
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) model.cell(i).typeId = d.types[static_cast<std::size_t>(i)];
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        if (model.cell(i).typeId == 0) memory.drawnOver.unmark(i);
    }
    for (std::int32_t i : d.plain) memory.drawnOver.unmark(i);
    for (std::int32_t i : d.retyped) memory.drawnOver.unmark(i);
    for (std::int32_t i : d.drawnOver) memory.drawnOver.mark(i, context.nowUs, true);
    const bool changed = d.tileGone || !d.retyped.empty() || !d.retypedUnderDrawing.empty() || outcome.lostPairs > 0 ||
                         !verdicts.replaced.empty();
    outcome.verdict = changed ? LookVerdict::Updated : LookVerdict::Same;
    memory.fullestTiles =
        std::max(memory.fullestTiles, tileCount(model) + 2 * static_cast<std::int32_t>(memory.pending.size()));
    return outcome;
}

}  // namespace

LookOutcome updateModelFromLook(Board& model, ModelMemory& memory, const Board& seen, const LookContext& context) {
    PairsSeenGone gone;
    gone.nowUs = context.nowUs;
    LookOutcome outcome = judgeLook(model, memory, seen, context, gone);
    // Every verdict, unsettled ones too, goes to the account: it opens the
    // board at its first look.
    outcome.closedBoard = memory.account.note(gone);
    return outcome;
}

}  // namespace pelmora
