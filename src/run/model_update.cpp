#include "run/model_update.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace pelmora {

namespace {

using CellTypes = std::array<std::int32_t, kCellCount + 1>;  // by cellIndex; [0] unused

// The model's type of each picture it holds, tiles and pending pairs alike.
class KnownPictures {
public:
    KnownPictures(const Board& model, const PendingPairs& pending) {
        for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
            const Cell& cell = model.cell(i);
            if (cell.typeId != 0) add(cell.typeId, cell.image);
        }
        for (const PendingPair& pair : pending) add(pair.typeId, pair.pictures[0]);
    }

    // The model type showing this picture, or 0 when the model knows none.
    std::int32_t typeOf(const TileBytes& picture) const {
        for (const auto& [type, known] : pictures_) {
            if (*known == picture) return type;
        }
        return 0;
    }

private:
    void add(std::int32_t type, const TileBytes& picture) { pictures_.try_emplace(type, &picture); }
    std::map<std::int32_t, const TileBytes*> pictures_;
};

// A look numbers its types afresh; each is matched to the model's once.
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

// Records what the look shows of each pending pair.
// Returns how many pairs the game was first seen to answer.
std::int32_t notePendingPairs(ModelMemory& memory, const Board& seen, const KnownPictures& known, std::int64_t nowUs) {
    std::int32_t answered = 0;
    for (PendingPair& pair : memory.pending) {
        const bool touchedBefore = pair.anyTouched();
        for (std::size_t k = 0; k < 2; ++k) {
            const Cell& shown = seen.cell(pair.cells[k]);
            pair.shownTile[k] = 0;
            if (shown.typeId == 0) {
                pair.gone[k] = pair.touched[k] = true;
            } else if (shown.image != pair.pictures[k]) {
                pair.touched[k] = true;
                const std::int32_t type = known.typeOf(shown.image);
                // A tile picture where the pair was: the clicks missed (a
                // reshuffle came first), and that tile is there now.
                if (type != 0 && type != pair.typeId) pair.shownTile[k] = type;
            }
        }
        if (!pair.anyTouched()) {
            pair.lastUntouchedAgeUs = nowUs - pair.clickedUs;
        } else if (!touchedBefore && !pair.tileShown()) {
            ++answered;
            if (pair.lastUntouchedAgeUs >= 0) memory.timing.noteAnswered(pair.lastUntouchedAgeUs);
        }
    }
    return answered;
}

// A pair put back as lost that the game shows empty after all was only
// slow: the run waits that much longer next time.
void noteLateAnswers(ModelMemory& memory, const Board& seen, std::int64_t nowUs) {
    constexpr std::int64_t kWatchRestoredUs = 2'000'000;
    std::erase_if(memory.restored, [&](const RestoredPair& pair) {
        const std::int64_t age = nowUs - pair.clickedUs;
        if (seen.cell(pair.cells[0]).typeId == 0 && seen.cell(pair.cells[1]).typeId == 0) {
            memory.timing.noteLateAnswer(age);
            return true;
        }
        return age > kWatchRestoredUs;
    });
}

bool typesPairUp(const CellTypes& types) {
    std::unordered_map<std::int32_t, std::int32_t> counts;
    for (std::size_t i = 1; i < types.size(); ++i) {
        if (types[i] != 0) ++counts[types[i]];
    }
    return std::all_of(counts.begin(), counts.end(), [](const auto& entry) { return entry.second % 2 == 0; });
}

// What the look shows, cell by cell, of the cells the model is sure of.
struct Differences {
    CellTypes types{};                  // the model's types with the look's news
    std::vector<std::int32_t> retyped;  // cells now showing another known picture
    bool tileGone = false;              // a tile the model holds is shown empty
    bool unknownOverEmpty = false;      // a picture the model does not know, over an empty cell
    bool unknownOverTile = false;       // the same over a tile
    bool tileOverEmpty = false;         // a known picture where the model has no tile
};

Differences compare(const Board& model, const ModelMemory& memory, const Board& seen, const KnownPictures& known,
                    std::int32_t heldCell) {
    std::array<bool, kCellCount + 1> watched{};
    for (const PendingPair& pair : memory.pending) {
        for (std::int32_t cell : pair.cells) watched[static_cast<std::size_t>(cell)] = true;
    }
    SeenTypes seenTypes(known);
    Differences d;
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        const Cell& expected = model.cell(i);
        const Cell& shown = seen.cell(i);
        d.types[static_cast<std::size_t>(i)] = expected.typeId;
        if (watched[static_cast<std::size_t>(i)]) continue;
        if (shown.typeId == 0) {
            if (expected.typeId != 0) {
                d.types[static_cast<std::size_t>(i)] = 0;
                d.tileGone = true;
            }
            continue;
        }
        if (expected.typeId != 0 && shown.image == expected.image) continue;
        const std::int32_t type = seenTypes.modelTypeOf(shown);
        // The cell just clicked may be drawn selected: only another tile
        // there (a reshuffle) counts.
        if (i == heldCell && type == 0) continue;
        if (type == 0) {
            (expected.typeId == 0 ? d.unknownOverEmpty : d.unknownOverTile) = true;
        } else if (expected.typeId == 0) {
            d.tileOverEmpty = true;
        } else {
            d.types[static_cast<std::size_t>(i)] = type;
            d.retyped.push_back(i);
        }
    }
    return d;
}

// The look is a board of its own that the model cannot explain: a new deal.
void takeNewBoard(Board& model, ModelMemory& memory, const Board& seen) {
    const KnownPictures known(model, memory.pending);
    SeenTypes seenTypes(known);
    std::unordered_map<std::int32_t, std::int32_t> newTypes;  // seen type -> new model type
    CellTypes types{};
    for (std::int32_t i = 1; i <= seen.cellCount(); ++i) {
        const Cell& shown = seen.cell(i);
        if (shown.typeId == 0) continue;
        std::int32_t type = seenTypes.modelTypeOf(shown);
        if (type == 0) {
            auto [it, added] = newTypes.try_emplace(shown.typeId, 0);
            if (added) it->second = ++memory.typeCounter;
            type = it->second;
        }
        types[static_cast<std::size_t>(i)] = type;
    }
    for (std::int32_t i = 1; i <= seen.cellCount(); ++i) {
        model.cell(i).typeId = types[static_cast<std::size_t>(i)];
        model.cell(i).image = seen.cell(i).image;
    }
    memory.pending.clear();
    memory.restored.clear();
}

struct PendingVerdicts {
    std::vector<std::size_t> done;      // shown empty
    std::vector<std::size_t> lost;      // shown untouched too long
    std::vector<std::size_t> replaced;  // another tile shown where the pair was
    std::vector<std::size_t> stale;     // drawn away for too long
};

PendingVerdicts judgePendingPairs(const ModelMemory& memory, std::int64_t nowUs) {
    PendingVerdicts verdicts;
    // A game takes its clicks in the order they come: once it has answered a
    // later pair, an earlier one still untouched was lost on its way. A game
    // that answers nothing at all is only busy, up to a point.
    bool laterAnswered = false;
    for (std::size_t k = memory.pending.size(); k-- > 0;) {
        const PendingPair& pair = memory.pending[k];
        const std::int64_t age = nowUs - pair.clickedUs;
        const bool untouchedTile = !pair.touched[0] || !pair.touched[1];
        if (pair.bothGone()) {
            verdicts.done.push_back(k);
        } else if (pair.tileShown()) {
            verdicts.replaced.push_back(k);
        } else if (untouchedTile && ((laterAnswered && age >= ReactionTiming::kLostInOrderUs) ||
                                     age >= memory.timing.noAnswerUs())) {
            // A tile still untouched is still there, whatever became of the
            // other one (a stray selection in the game may have paired it
            // with something else).
            verdicts.lost.push_back(k);
        } else if (age > memory.timing.forgetAfterUs()) {
            verdicts.stale.push_back(k);
        }
        laterAnswered = laterAnswered || pair.anyTouched();
    }
    return verdicts;
}

void settlePendingPairs(ModelMemory& memory, const PendingVerdicts& verdicts, std::int64_t nowUs) {
    for (std::size_t k : verdicts.done) memory.timing.noteRemoved(nowUs - memory.pending[k].clickedUs);
    for (std::size_t k : verdicts.lost) {
        const PendingPair& pair = memory.pending[k];
        // Only the tiles put back are watched for a late answer.
        const std::int32_t first = !pair.touched[0] ? pair.cells[0] : pair.cells[1];
        const std::int32_t second = !pair.touched[1] ? pair.cells[1] : pair.cells[0];
        memory.restored.push_back(RestoredPair{{first, second}, pair.clickedUs});
    }
    std::vector<bool> drop(memory.pending.size(), false);
    for (const auto* list : {&verdicts.done, &verdicts.lost, &verdicts.replaced, &verdicts.stale}) {
        for (std::size_t k : *list) drop[k] = true;
    }
    std::size_t k = 0;
    std::erase_if(memory.pending, [&](const PendingPair&) { return drop[k++]; });
}

}  // namespace

void forgetRestored(ModelMemory& memory, std::int32_t cellA, std::int32_t cellB) {
    std::erase_if(memory.restored, [&](const RestoredPair& pair) {
        return std::any_of(pair.cells.begin(), pair.cells.end(), [&](std::int32_t cell) { return cell == cellA || cell == cellB; });
    });
}

LookOutcome updateModelFromLook(Board& model, ModelMemory& memory, const Board& seen, const LookContext& context) {
    const KnownPictures known(model, memory.pending);
    const std::int32_t answered = notePendingPairs(memory, seen, known, context.nowUs);
    noteLateAnswers(memory, seen, context.nowUs);

    Differences d = compare(model, memory, seen, known, context.heldCell);
    const bool unexplained = d.unknownOverEmpty || d.unknownOverTile || d.tileOverEmpty;
    if (unexplained && tileCount(seen) >= 2 && isBoardPicture(seen, context.isFlat)) {
        takeNewBoard(model, memory, seen);
        return LookOutcome{LookVerdict::NewBoard, 0, 0, answered};
    }
    if (d.unknownOverTile || d.tileOverEmpty) return LookOutcome{LookVerdict::Unsettled, 0, 0, answered};
    // What is left unknown lies over empty cells: drawn over the board.

    const PendingVerdicts verdicts = judgePendingPairs(memory, context.nowUs);
    for (std::size_t k : verdicts.lost) {
        const PendingPair& pair = memory.pending[k];
        for (std::size_t c = 0; c < 2; ++c) {
            if (!pair.touched[c]) d.types[static_cast<std::size_t>(pair.cells[c])] = pair.typeId;
        }
    }
    for (std::size_t k : verdicts.replaced) {
        const PendingPair& pair = memory.pending[k];
        for (std::size_t c = 0; c < 2; ++c) {
            const bool own = !pair.touched[c];
            d.types[static_cast<std::size_t>(pair.cells[c])] = own ? pair.typeId : pair.shownTile[c];
            if (!own && pair.shownTile[c] != 0) d.retyped.push_back(pair.cells[c]);
        }
    }
    if (!typesPairUp(d.types)) return LookOutcome{LookVerdict::Unsettled, 0, 0, answered};

    LookOutcome outcome;
    outcome.answeredPairs = answered;
    outcome.lostPairs = static_cast<std::int32_t>(verdicts.lost.size());
    outcome.removedPairs = static_cast<std::int32_t>(verdicts.done.size());
    settlePendingPairs(memory, verdicts, context.nowUs);
    for (std::int32_t i : d.retyped) model.cell(i).image = seen.cell(i).image;
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) model.cell(i).typeId = d.types[static_cast<std::size_t>(i)];
    const bool changed = d.tileGone || !d.retyped.empty() || outcome.lostPairs > 0 || !verdicts.replaced.empty();
    outcome.verdict = changed ? LookVerdict::Updated : LookVerdict::Same;
    return outcome;
}

}  // namespace pelmora
