/*
 * Streams a finished dry play as plain text: the grid, the numbered pairs, the tiles left and,
 * only for a shifted board, its offset.
 */
#include "ui/dry_play_text.h"

#include <iomanip>

namespace pelmora {

namespace {

std::ostream& operator<<(std::ostream& out, GridPoint p) { return out << '(' << p.x << ", " << p.y << ')'; }

}  // namespace

void writeDryPlayText(std::ostream& out, const DryPlay& play) {
    out << "Board: typeId of each cell (0 = empty), row 1 at the top\n";
    for (const auto& row : play.typeIds) {
        // setw holds for one value only, so each cell sets it again.
        for (const std::int32_t typeId : row) out << std::setw(4) << typeId;
        out << '\n';
    }
    out << "\nPairs removed, cells as (column, row), clicks relative to the window's top-left corner:\n";
    if (play.pairs.empty()) out << "  none\n";
    std::size_t number = 0;
    for (const RemovedPair& pair : play.pairs) {
        out << std::setw(5) << ++number << ". " << pair.a << " and " << pair.b << ", clicked at " << pair.clickA
            << " then " << pair.clickB << '\n';
    }
    out << "\nTiles left: " << play.remaining << '\n';
    if (!play.boardOffset.isZero()) {
        // Wrapped in a GridPoint to print as "(x, y)"; negative numbers mean left or up.
        out << "\nBoard found " << GridPoint{play.boardOffset.dx, play.boardOffset.dy}
            << " pixels from where it is expected (right and down); read and clicked there\n";
    }
}

}  // namespace pelmora
