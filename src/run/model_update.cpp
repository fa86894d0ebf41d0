#include "run/model_update.h"

#include <algorithm>
#include <vector>

#include "run/board_picture.h"
#include "run/known_pictures.h"
#include "run/look_differences.h"
#include "run/pairs_on_their_way.h"
#include "run/unexplained_look.h"

namespace pelmora {

namespace {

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

// Whether the look's unpaired types are explained.
bool unpairedExplained(const Board& model, Differences& d) {
    // A result with more unpaired types than the model is a picture mid-
    // change, unless tiles that read as no tile account for them: each may
    // be the missing twin of one (a tile selected and lit after a reshuffle).
    // Those then become tiles of unread type until they show plainly.
    const std::int32_t unpairedBefore = unpairedTypes(typesOf(model));
    if (unpairedTypes(d.types) > unpairedBefore) {
        for (std::int32_t i : d.unknownTiles) d.types[static_cast<std::size_t>(i)] = unreadTileType(i);
        const auto unknown = static_cast<std::int32_t>(d.unknownTiles.size());
        if (unknown == 0 || unpairedTypes(d.types) > unpairedBefore + unknown) {
            return false;
        }
        d.retypedUnderDrawing.insert(d.retypedUnderDrawing.end(), d.unknownTiles.begin(), d.unknownTiles.end());
    }
    return true;
}

void watchStaleAsFading(ModelMemory& memory, const PendingVerdicts& verdicts, bool boardEmpty) {
    // Pairs drawn away longer than a removal was ever seen to take are
    // watched on as fading. Over a board otherwise empty they count at once
    // (the panel between rounds may lie over their cells: the game took
    // them, it put the panel up); over tiles left, once their cells show
    // empty.
    for (std::size_t k : verdicts.stale) {
        const PendingPair& pair = memory.pending[k];
        if (boardEmpty || (pair.touched[0] && pair.touched[1]))
            memory.fading.push_back(FadingPair{pair.cells, pair.clickedUs, pair.waitedOnFrozenGame});
    }
}

void takeInDifferences(Board& model, ModelMemory& memory, const Board& seen, const Differences& d, std::int64_t nowUs) {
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
    for (std::int32_t i : d.drawnOver) memory.drawnOver.mark(i, nowUs, true);
}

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
    if (!unpairedExplained(model, d)) return unsettled(answered);

    LookOutcome outcome;
    outcome.answeredPairs = answered;
    outcome.lostPairs = static_cast<std::int32_t>(verdicts.lost.size());
    outcome.removedPairs = static_cast<std::int32_t>(verdicts.done.size());
    watchStaleAsFading(memory, verdicts, modelTiles == 0);
    // Before the pending pairs go: the pictures read through are theirs too.
    const std::vector<FadingPair> faded = fadedPairs(memory, seen, known, modelTiles == 0, context.nowUs);
    gone.runPairs += static_cast<std::int32_t>(faded.size());
    gone.strayTiles += tilesGoneOutOfTheirPairs(memory, verdicts);
    settlePendingPairs(memory, verdicts, context.nowUs);
    countWhatWent(gone, model, memory, d, lateAnswers, faded, context.heldCell, outcome.removedPairs);
    takeInDifferences(model, memory, seen, d, context.nowUs);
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
