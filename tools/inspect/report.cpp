#include "report.h"

#include "ui/dry_play_text.h"

namespace pelmora::inspect {

namespace {

void writeJsonPoint(std::ostream& out, GridPoint p) { out << '[' << p.x << ", " << p.y << ']'; }

}  // namespace

void writeText(std::ostream& out, const Inspection& inspection) { writeDryPlayText(out, inspection); }

void writeJson(std::ostream& out, const Inspection& inspection) {
    out << "{\"offset\": ";
    writeJsonPoint(out, {inspection.boardOffset.dx, inspection.boardOffset.dy});
    out << ", \"board\": [";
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
