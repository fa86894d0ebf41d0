#include "report.h"

#include <iomanip>

namespace pelmora::inspect {

namespace {

std::ostream& operator<<(std::ostream& out, GridPoint p) { return out << '(' << p.x << ", " << p.y << ')'; }

void writeJsonPoint(std::ostream& out, GridPoint p) { out << '[' << p.x << ", " << p.y << ']'; }

}  // namespace

void writeText(std::ostream& out, const Inspection& inspection) {
    out << "Board: typeId of each cell (0 = empty), row 1 at the top\n";
    for (const auto& row : inspection.typeIds) {
        for (const std::int32_t typeId : row) out << std::setw(4) << typeId;
        out << '\n';
    }
    out << "\nPairs removed, cells as (column, row), clicks relative to the window's top-left corner:\n";
    if (inspection.pairs.empty()) out << "  none\n";
    std::size_t number = 0;
    for (const RemovedPair& pair : inspection.pairs) {
        out << std::setw(5) << ++number << ". " << pair.a << " and " << pair.b << ", clicked at " << pair.clickA
            << " then " << pair.clickB << '\n';
    }
    out << "\nTiles left: " << inspection.remaining << '\n';
}

void writeJson(std::ostream& out, const Inspection& inspection) {
    out << "{\"board\": [";
    for (std::size_t y = 0; y < inspection.typeIds.size(); ++y) {
        out << (y == 0 ? "[" : ", [");
        for (std::size_t x = 0; x < inspection.typeIds[y].size(); ++x) {
            out << (x == 0 ? "" : ", ") << inspection.typeIds[y][x];
        }
        out << ']';
    }
    out << "], \"pairs\": [";
    for (std::size_t i = 0; i < inspection.pairs.size(); ++i) {
        const RemovedPair& pair = inspection.pairs[i];
        out << (i == 0 ? "" : ", ") << "{\"a\": ";
        writeJsonPoint(out, pair.a);
        out << ", \"b\": ";
        writeJsonPoint(out, pair.b);
        out << ", \"clickA\": ";
        writeJsonPoint(out, pair.clickA);
        out << ", \"clickB\": ";
        writeJsonPoint(out, pair.clickB);
        out << '}';
    }
    out << "], \"remaining\": " << inspection.remaining << "}\n";
}

}  // namespace pelmora::inspect
