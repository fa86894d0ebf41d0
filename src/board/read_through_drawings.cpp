#include "board/read_through_drawings.h"

#include <algorithm>
#include <map>

#include "board/picture_likeness.h"

namespace pelmora {

namespace {

// The pictures of one analysis type, or of the empty cell, and the pictures
// of other types found to be the same tile drawn over, gathered into it.
struct Group {
    std::int32_t type = 0;  // 0: the empty cell
    const TileBytes* picture = nullptr;
    std::vector<std::int32_t> cells;    // every cell shown with a picture of the group
    std::vector<std::int32_t> members;  // indices of the pictures gathered here
    bool open = true;                   // false once gathered into another group
};

std::vector<Group> groupsOf(const Board& board, const TileBytes& blankTile) {
    std::map<std::int32_t, std::size_t> byType;
    std::vector<Group> groups;
    if (!blankTile.empty()) groups.push_back(Group{0, &blankTile, {}, {0}, true});
    for (std::int32_t i = 1; i <= board.cellCount(); ++i) {
        const Cell& cell = board.cell(i);
        if (cell.typeId == 0 || isUnreadTile(cell.typeId)) continue;
        auto [it, added] = byType.try_emplace(cell.typeId, groups.size());
        if (added)
            groups.push_back(Group{cell.typeId, &cell.image, {}, {static_cast<std::int32_t>(groups.size())}, true});
        groups[it->second].cells.push_back(i);
    }
    return groups;
}

// Distances between the groups' first pictures.
using Distances = std::vector<std::vector<std::int32_t>>;

Distances distancesOf(const std::vector<Group>& groups) {
    Distances d(groups.size(), std::vector<std::int32_t>(groups.size(), 0));
    for (std::size_t a = 0; a < groups.size(); ++a) {
        for (std::size_t b = a + 1; b < groups.size(); ++b)
            d[a][b] = d[b][a] = differingPixels(*groups[a].picture, *groups[b].picture);
    }
    return d;
}

// Distance between two groups: between their nearest pictures.
std::int32_t between(const Group& a, const Group& b, const Distances& d) {
    std::int32_t nearest = kTilePixelCount;
    for (std::int32_t x : a.members) {
        for (std::int32_t y : b.members)
            nearest = std::min(nearest, d[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
    }
    return nearest;
}

// The nearest open group but a and b, from a.
std::int32_t nearestElse(const std::vector<Group>& groups, std::size_t a, std::size_t b, const Distances& d) {
    std::int32_t nearest = kTilePixelCount;
    for (std::size_t c = 0; c < groups.size(); ++c) {
        if (c != a && c != b && groups[c].open) nearest = std::min(nearest, between(groups[a], groups[c], d));
    }
    return nearest;
}

// The two open groups nearest to each other, that may be gathered: one of
// them a picture drawn over the other. They must be nearer than half of
// either one's distance to every other group (see picture_likeness.h), and
// the empty cell is never gathered into a tile.
bool nearestPair(const std::vector<Group>& groups, const Distances& d, std::size_t& into, std::size_t& from) {
    std::int32_t best = kTilePixelCount;
    for (std::size_t a = 0; a < groups.size(); ++a) {
        for (std::size_t b = a + 1; b < groups.size() && groups[a].open; ++b) {
            if (!groups[b].open) continue;
            const std::int32_t distance = between(groups[a], groups[b], d);
            if (distance >= best) continue;
            const std::int32_t limit =
                drawnOverLimit(std::min(nearestElse(groups, a, b, d), nearestElse(groups, b, a, d)));
            if (distance >= limit) continue;
            best = distance;
            // The group shown more often is the tile; a drawing is rarer.
            const bool aStays =
                groups[a].type == 0 || (groups[b].type != 0 && groups[a].cells.size() >= groups[b].cells.size());
            into = aStays ? a : b;
            from = aStays ? b : a;
        }
    }
    return best < kTilePixelCount;
}

}  // namespace

DrawingsRead readThroughDrawings(Board& board, const TileBytes& blankTile) {
    DrawingsRead read;
    std::vector<Group> groups = groupsOf(board, blankTile);
    // A plain board has every picture far from every other: nothing to do.
    const Distances d = distancesOf(groups);
    std::size_t into = 0;
    std::size_t from = 0;
    while (nearestPair(groups, d, into, from)) {
        Group& kept = groups[into];
        Group& gathered = groups[from];
        // Two pictures seen once each: both are the tile drawn over.
        if (kept.type != 0 && kept.cells.size() == 1) read.drawnOver.push_back(kept.cells.front());
        for (std::int32_t cell : gathered.cells) {
            board.cell(cell).typeId = kept.type;
            read.drawnOver.push_back(cell);
        }
        kept.cells.insert(kept.cells.end(), gathered.cells.begin(), gathered.cells.end());
        kept.members.insert(kept.members.end(), gathered.members.begin(), gathered.members.end());
        gathered.open = false;
    }
    // A picture shown once and close to nothing is a tile that cannot be read.
    for (const Group& group : groups) {
        if (!group.open || group.type == 0 || group.cells.size() != 1) continue;
        board.cell(group.cells.front()).typeId = unreadTileType(group.cells.front());
        read.unread.push_back(group.cells.front());
    }
    std::sort(read.drawnOver.begin(), read.drawnOver.end());
    return read;
}

}  // namespace pelmora
