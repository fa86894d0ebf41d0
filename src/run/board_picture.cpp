#include "run/board_picture.h"

#include <algorithm>
#include <map>

namespace pelmora {

std::int32_t fewUnpairedPictures(std::int32_t tiles) { return std::max(6, tiles / 10); }

bool isBoardPicture(const Board& typed, const IsFlatPicture& isFlat) {
    // One cell per type stands for its picture: equal types are equal
    // pictures. An unread tile is a type of its own.
    std::map<std::int32_t, std::pair<std::int32_t, const TileBytes*>> types;
    for (std::int32_t i = 1; i <= typed.cellCount(); ++i) {
        const Cell& cell = typed.cell(i);
        if (cell.typeId == 0) continue;
        auto [it, added] = types.try_emplace(cell.typeId, 0, &cell.image);
        ++it->second.first;
    }
    std::int32_t unpaired = 0;
    for (const auto& [type, seen] : types) {
        if (isFlat(*seen.second)) return false;
        unpaired += seen.first % 2;
    }
    return unpaired <= fewUnpairedPictures(tileCount(typed));
}

std::int32_t tileCount(const Board& typed) {
    std::int32_t tiles = 0;
    for (std::int32_t i = 1; i <= typed.cellCount(); ++i) tiles += typed.cell(i).typeId != 0 ? 1 : 0;
    return tiles;
}

}  // namespace pelmora
