#include "game/geometry.h"

#include <algorithm>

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

Rect intersection(Rect a, Rect b) {
    const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace practice
