#include "game/geometry.h"

namespace practice {

std::optional<Cell> cellAt(Point p) {
    const int dx = p.x - kFirstTileLeft;
    const int dy = p.y - kFirstTileTop;
    // Checked before dividing: integer division rounds toward zero, which
    // would fold the few pixels left of or above the board into cell 1.
    if (dx < 0 || dy < 0) return std::nullopt;
    const Cell c{dx / kPitchX + 1, dy / kPitchY + 1};
    if (c.x > kColumns || c.y > kRows) return std::nullopt;
    return c;
}

}  // namespace practice
