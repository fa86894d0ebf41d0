/*
 * Prints the measurements to standard output as text in fixed columns. The set's figures come
 * first, then the table header with one row for each drawing, then the reading cost. The header
 * and the rows have separate format strings with the same column widths, so a width must be
 * changed in both.
 */
#include "report.h"

#include <cstdio>

namespace tile_likeness {

namespace {

// The 100.0 keeps the division in floating point: 78 of 780 pixels gives 10.0.
double percentOfTile(int pixels) { return 100.0 * pixels / kPixelCount; }

void printDistance(const char* what, int pixels, const std::string& note = {}) {
    std::printf("  %-28s %3d px (%5.1f%%)%s%s\n", what, pixels, percentOfTile(pixels), note.empty() ? "" : "  ",
                note.c_str());
}

// Without a size unit there is only size 1, so the result is put in words instead of a number.
// With a unit, 0 means that no size counted as read.
std::string largestText(const Drawing& drawing, const Tolerance& tolerance) {
    if (drawing.sizeUnit.empty()) return tolerance.largestReadSize == 1 ? "every tile read" : "NOT every tile read";
    if (tolerance.largestReadSize == 0) return "none";
    return std::to_string(tolerance.largestReadSize) + " " + drawing.sizeUnit;
}

// Used for the differing-pixel columns, where 0 is shown as a dash.
std::string countOrDash(int count) { return count == 0 ? "-" : std::to_string(count); }

}  // namespace

void printSetFigures(const std::string& title, int tileCount, const Distances& distances, int limit) {
    std::printf("tile set: %s\n", title.c_str());
    std::printf("  tiles                        %d (%d pairs of distinct tiles)\n", tileCount, distances.pairs);
    std::printf("distance between distinct tiles, in differing pixels of %d\n", kPixelCount);
    printDistance("smallest", distances.smallest, distances.closestPair);
    printDistance("1st percentile", distances.firstPercentile);
    printDistance("median", distances.median);
    std::printf("each tile's nearest other tile\n");
    printDistance("median over the tiles", distances.medianNearest);
    printDistance("largest", distances.largestNearest);
    std::printf("reader's limit (a picture is read as a tile when fewer pixels than this differ)\n");
    // The limit is passed in, not worked out here, so the formula in the label must be kept in
    // step with the reader by hand.
    printDistance("min(ceil(smallest/2), 390)", limit);
}

void printToleranceHeader() {
    std::printf("\ndrawings over every tile, in every size up to the largest listed\n");
    std::printf("  %-62s %-20s %-15s %7s %7s %7s %s\n", "drawing", "largest still read", "it covers", "itself",
                "nothing", "ANOTHER", "differing px: most read / fewest unread");
}

void printTolerance(const Drawing& drawing, const Tolerance& tolerance) {
    // The dash stays when no size was read. The longest share, "780 px (100.0%)", is 15 characters
    // and just fills its column.
    char covers[32] = "-";
    if (tolerance.largestReadSize > 0)
        std::snprintf(covers, sizeof covers, "%d px (%.1f%%)", tolerance.largestReadCovers,
                      percentOfTile(tolerance.largestReadCovers));
    std::printf("  %-62s %-20s %-15s %7d %7d %7d %s / %s\n", drawing.name.c_str(),
                largestText(drawing, tolerance).c_str(), covers, tolerance.readAsItself, tolerance.readAsNothing,
                tolerance.readAsAnother, countOrDash(tolerance.mostDifferingRead).c_str(),
                countOrDash(tolerance.fewestDifferingUnread).c_str());
}

// The 7 runs, the 3 px and the 30% are fixed text; they must follow kRuns in read_cost.cpp and the
// drawings that main.cpp times.
void printReadCost(int tileCount, ReadCost readAsItself, ReadCost readAsNothing) {
    std::printf(
        "\ncost of reading one changed cell (PictureReader::read against the %d tiles; processor time a read,\n"
        "median and fastest of 7 runs)\n",
        tileCount);
    std::printf("  a tile under a 3 px path line, read as itself       %7.0f ns (fastest %.0f ns)\n",
                readAsItself.medianNs, readAsItself.fastestNs);
    std::printf("  a tile lightened 30%%, read as nothing (worst case)  %7.0f ns (fastest %.0f ns)\n",
                readAsNothing.medianNs, readAsNothing.fastestNs);
}

}  // namespace tile_likeness
