#include "run/pairs_on_their_way.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "run/look_differences.h"

namespace pelmora {

namespace {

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

}  // namespace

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

namespace {

// A pair's cells showing tiles again while the rest of the board kept its
// pictures: the game took the pair and dropped new tiles there (a prop that
// puts new pairs on any empty cell). A tile shown there after a reshuffle
// means the clicks missed instead.
bool tilesDroppedOnPair(const PendingPair& pair, bool boardReshuffled) {
    return !boardReshuffled && (pair.shownTile[0] != 0 || pair.gone[0]) && (pair.shownTile[1] != 0 || pair.gone[1]);
}

}  // namespace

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

std::int32_t tilesGoneOutOfTheirPairs(const ModelMemory& memory, const PendingVerdicts& verdicts) {
    std::int32_t tiles = 0;
    for (const auto* list : {&verdicts.lost, &verdicts.replaced}) {
        for (std::size_t k : *list) {
            for (bool gone : memory.pending[k].gone) tiles += gone ? 1 : 0;
        }
    }
    return tiles;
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

void watchPair(Board& model, ModelMemory& memory, GridPoint a, GridPoint b, std::int64_t clickedUs) {
    PendingPair pending;
    pending.cells = {cellIndex(a), cellIndex(b)};
    pending.typeId = model.at(a).typeId;
    pending.pictures = {model.at(a).image, model.at(b).image};
    pending.clickedUs = clickedUs;
    forgetLostPairs(memory, pending.cells[0], pending.cells[1]);
    memory.pending.push_back(std::move(pending));
    model.at(a).typeId = 0;
    model.at(b).typeId = 0;
}

}  // namespace pelmora
