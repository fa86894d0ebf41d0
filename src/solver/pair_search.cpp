#include "solver/pair_search.h"

#include <algorithm>

#include "solver/connect.h"

namespace pelmora {

bool collectPartners(const Board& board, std::int32_t firstIndex, std::int32_t typeId, PointList& partners) {
    const std::size_t before = partners.size();
    // Only cells after firstIndex can qualify, so the scan starts right after
    // it: the points and their order are those of a full scan from (1, 1).
    for (std::int32_t index = std::max(firstIndex + 1, 1); index <= board.cellCount(); ++index) {
        if (board.cell(index).typeId != typeId) continue;
        const std::int32_t x = (index - 1) % board.columns() + 1;
        const std::int32_t y = (index - 1) / board.columns() + 1;
        partners.push_back({x, y});
    }
    return partners.size() > before;
}

std::optional<RemovablePair> findRemovablePair(const Board& board) {
    PointList partners;
    for (std::int32_t y = 1; y <= board.rows(); ++y) {
        for (std::int32_t x = 1; x <= board.columns(); ++x) {
            const std::int32_t index = cellIndex(x, y);
            const std::int32_t firstType = board.cell(index).typeId;
            if (firstType == 0) continue;
            const GridPoint first{x, y};
            partners.clear();
            if (!collectPartners(board, index, firstType, partners)) continue;
            for (const GridPoint candidate : partners) {
                if (canConnect(board, first, candidate)) return RemovablePair{first, candidate};
            }
        }
    }
    return std::nullopt;
}

}  // namespace pelmora
