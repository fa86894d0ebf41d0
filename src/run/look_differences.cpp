#include "run/look_differences.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "run/pairs_on_their_way.h"

namespace pelmora {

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

namespace {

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

}  // namespace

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

}  // namespace pelmora
