#include "solver/pair_search.h"

#include <algorithm>
#include <array>

#include "solver/connect.h"

namespace pelmora {

namespace {

// For every tile, the next later tile of its type: the partners of a tile,
// in scan order, are the chain that starts at its own next one.
class LaterOfSameType {
public:
    explicit LaterOfSameType(const Board& board) {
        // Walking backwards, each tile is told the last tile of its type seen
        // so far, which is the next one in scan order.
        for (std::int32_t index = kCellCount; index >= 1; --index) {
            const std::int32_t type = board.cell(index).typeId;
            if (type == 0) continue;
            std::int32_t& latest = latestOfType(type);
            next_[static_cast<std::size_t>(index)] = latest;
            latest = index;
        }
    }

    // The next later tile of the type of the tile at index, or 0.
    std::int32_t after(std::int32_t index) const { return next_[static_cast<std::size_t>(index)]; }

private:
    // Type numbers are any positive int32, so they are looked up in a small
    // open-addressed table rather than used as indices.
    struct Slot {
        std::int32_t type = 0;  // 0: a free slot
        std::int32_t latest = 0;
    };
    static constexpr std::size_t kSlotCount = 512;
    static_assert(kSlotCount >= 2 * kCellCount);

    std::int32_t& latestOfType(std::int32_t type) {
        std::size_t at = (static_cast<std::uint32_t>(type) * 0x9E3779B1u) >> 23;
        while (slots_[at].type != type && slots_[at].type != 0) at = (at + 1) % kSlotCount;
        slots_[at].type = type;
        return slots_[at].latest;
    }

    std::array<std::int32_t, kCellCount + 1> next_{};
    std::array<Slot, kSlotCount> slots_{};
};

}  // namespace

bool collectPartners(const Board& board, std::int32_t firstIndex, std::int32_t typeId, PointList& partners) {
    const std::size_t before = partners.size();
    // Only cells after firstIndex can qualify, so the scan starts right after
    // it: the points and their order are those of a full scan from (1, 1).
    for (std::int32_t index = std::max(firstIndex + 1, 1); index <= board.cellCount(); ++index) {
        if (board.cell(index).typeId == typeId) partners.push_back(pointOf(index));
    }
    return partners.size() > before;
}

std::optional<RemovablePair> findRemovablePair(const Board& board) {
    const Connections connections(board);
    const LaterOfSameType later(board);
    for (std::int32_t first = 1; first <= kCellCount; ++first) {
        std::int32_t partner = later.after(first);
        if (partner == 0) continue;
        const GridPoint a = pointOf(first);
        const Connections::From fromA = connections.from(a);
        for (; partner != 0; partner = later.after(partner)) {
            const GridPoint b = pointOf(partner);
            if (fromA.joins(b)) return RemovablePair{a, b};
        }
    }
    return std::nullopt;
}

}  // namespace pelmora
