#include "game/mirror.h"

namespace practice {

Point mirroredPoint(Point p) {
    const Rect band = kMirrorArea;
    const bool inside = p.x >= band.left && p.x < band.right() && p.y >= band.top && p.y < band.bottom();
    return inside ? Point{mirroredX(p.x), p.y} : p;
}

Rect mirroredRect(Rect r) { return {mirroredX(r.right() - 1), r.top, r.width, r.height}; }

}  // namespace practice
