#pragma once

// The connection rules and the pair search exactly as they read, one step
// after another: the yardstick for the fast solver. Slow on purpose; it
// answers every question by walking the cells the rule names.

#include <cstdint>
#include <optional>

#include "board/board.h"
#include "solver/pair_search.h"

namespace pelmora::testing::literal {

inline std::int32_t stepToward(std::int32_t from, std::int32_t to) { return from > to ? -1 : 1; }

// The run from start to end along one row or column: visits the cells after
// start up to and including end, stopping at the first tile. Clear when it
// visited at least one cell and all of them were empty; a run from a cell to
// itself visits nothing and is never clear.
inline bool runIsClear(const Board& board, GridPoint start, GridPoint end) {
    if (start == end) return false;
    const std::int32_t dx = start.x == end.x ? 0 : stepToward(start.x, end.x);
    const std::int32_t dy = start.y == end.y ? 0 : stepToward(start.y, end.y);
    GridPoint p = start;
    do {
        p.x += dx;
        p.y += dy;
        if (!board.isEmpty(p.x, p.y)) return false;
    } while (!(p == end));
    return true;
}

// No corner: same row or column, every cell between them empty, b holding a tile.
inline bool connectStraight(const Board& board, GridPoint a, GridPoint b) {
    // Succeeds only by stopping on b's own tile, so an empty b never connects
    // here, and a point paired with itself starts one step beyond its end.
    if (a.y == b.y) {
        const std::int32_t step = stepToward(a.x, b.x);
        for (std::int32_t x = a.x + step; step > 0 ? x <= b.x : x >= b.x; x += step) {
            if (!board.isEmpty(x, a.y)) {
                if (x == b.x) return true;
                break;
            }
        }
    }
    if (a.x == b.x) {
        const std::int32_t step = stepToward(a.y, b.y);
        for (std::int32_t y = a.y + step; step > 0 ? y <= b.y : y >= b.y; y += step) {
            if (!board.isEmpty(a.x, y)) {
                if (y == b.y) return true;
                break;
            }
        }
    }
    return false;
}

// One corner, at (b.x, a.y) first, then at (a.x, b.y); the corner must be empty.
inline bool connectOneCorner(const Board& board, GridPoint a, GridPoint b) {
    const GridPoint corner1{b.x, a.y};
    const GridPoint corner2{a.x, b.y};
    if (runIsClear(board, a, corner1) && runIsClear(board, b, corner1)) return true;
    return runIsClear(board, b, corner2) && runIsClear(board, a, corner2);
}

// Two corners: extend from b down, up, right, left over empty cells and ask
// connectOneCorner(a, extension) for each.
inline bool connectTwoCorners(const Board& board, GridPoint a, GridPoint b) {
    struct Direction {
        std::int32_t dx, dy;
    };
    static constexpr Direction kDirections[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (const Direction d : kDirections) {
        GridPoint extension{b.x + d.dx, b.y + d.dy};
        while (extension.x >= 1 && extension.x <= board.columns() && extension.y >= 1 && extension.y <= board.rows() &&
               board.isEmpty(extension.x, extension.y)) {
            if (literal::connectOneCorner(board, a, extension)) return true;
            extension.x += d.dx;
            extension.y += d.dy;
        }
    }
    return false;
}

// Tries connectStraight, connectOneCorner, connectTwoCorners in that order.
inline bool canConnect(const Board& board, GridPoint a, GridPoint b) {
    if (literal::connectStraight(board, a, b)) return true;
    if (literal::connectOneCorner(board, a, b)) return true;
    return literal::connectTwoCorners(board, a, b);
}

// Every tile in scan order; for each, every later tile of its type in scan
// order; the first of those it connects to makes the pair.
inline std::optional<RemovablePair> findRemovablePair(const Board& board) {
    for (std::int32_t first = 1; first <= board.cellCount(); ++first) {
        const std::int32_t type = board.cell(first).typeId;
        if (type == 0) continue;
        for (std::int32_t partner = 1; partner <= board.cellCount(); ++partner) {
            if (partner <= first || board.cell(partner).typeId != type) continue;
            const GridPoint a{(first - 1) % kBoardColumns + 1, (first - 1) / kBoardColumns + 1};
            const GridPoint b{(partner - 1) % kBoardColumns + 1, (partner - 1) / kBoardColumns + 1};
            if (literal::canConnect(board, a, b)) return RemovablePair{a, b};
        }
    }
    return std::nullopt;
}

}  // namespace pelmora::testing::literal
