// Measures how much of a tile may be drawn over before Pelmora's picture
// reader (src/board/picture_likeness.h) misreads it or no longer reads it,
// how far apart a set's distinct tiles are, and what reading a changed cell
// costs.
//   pelmora_tile_likeness practice              the practice game's 40 tiles
//   pelmora_tile_likeness folder DIR [TITLE] [--drawn-over DIR2 WHAT]
//       26 x 30 .ppm/.bmp tiles of DIR; DIR2 holds pictures of the same
//       names drawn over otherwise (WHAT says how), measured too
// Exits 1 when any drawing is read as another tile, which the rule forbids.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "distances.h"
#include "drawings.h"
#include "read_cost.h"
#include "report.h"
#include "tile_sets.h"
#include "tolerance.h"

namespace {

using namespace tile_likeness;

struct TileSet {
    std::string title;
    std::vector<NamedTile> tiles;
    // Pictures of the same tiles drawn over by whoever made the set.
    std::string drawnOverTitle;
    std::vector<NamedTile> drawnOver;
};

TileSet tileSetFrom(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "practice")
        return {"practice game (practice::tilePicture, 26 x 30 of each 27 x 31 tile)", practiceTiles(), {}, {}};
    if (args.size() == 2 && args[0] == "folder") return {args[1], folderTiles(args[1]), {}, {}};
    if (args.size() == 3 && args[0] == "folder") return {args[2], folderTiles(args[1]), {}, {}};
    if (args.size() == 6 && args[0] == "folder" && args[3] == "--drawn-over")
        return {args[2], folderTiles(args[1]), args[5], folderTiles(args[4])};
    throw std::runtime_error("usage: pelmora_tile_likeness practice | folder DIR [TITLE] [--drawn-over DIR2 WHAT]");
}

std::vector<pelmora::TileBytes> exportsOf(const std::vector<NamedTile>& tiles) {
    std::vector<pelmora::TileBytes> exports;
    exports.reserve(tiles.size());
    for (const NamedTile& tile : tiles) exports.push_back(exportOf(tile.pixels));
    return exports;
}

std::vector<pelmora::TileBytes> drawnOverAll(const std::vector<NamedTile>& tiles, const Drawing& drawing, int size) {
    std::vector<pelmora::TileBytes> pictures;
    for (const NamedTile& tile : tiles) {
        TilePixels drawnOver = tile.pixels;
        drawing.draw(drawnOver, size, 0);
        pictures.push_back(exportOf(drawnOver));
    }
    return pictures;
}

const Drawing& drawingNamed(const std::vector<Drawing>& drawings, const std::string& start) {
    for (const Drawing& drawing : drawings)
        if (drawing.name.rfind(start, 0) == 0) return drawing;
    throw std::logic_error("no drawing " + start);
}

int measure(const TileSet& set) {
    const std::vector<pelmora::TileBytes> exports = exportsOf(set.tiles);
    pelmora::PictureReader reader;
    for (std::size_t i = 0; i < exports.size(); ++i) reader.add(static_cast<std::int32_t>(i), exports[i]);
    printSetFigures(set.title, static_cast<int>(set.tiles.size()), distancesOf(set.tiles, exports), reader.limit());

    const std::vector<Drawing> drawings = gameDrawings();
    int misreads = 0;
    printToleranceHeader();
    for (const Drawing& drawing : drawings) {
        const Tolerance tolerance = toleranceOf(drawing, set.tiles, exports, reader);
        printTolerance(drawing, tolerance);
        misreads += tolerance.readAsAnother;
    }
    if (!set.drawnOver.empty()) {
        const Tolerance tolerance = toleranceOfPictures(set.drawnOver, set.tiles, exports, reader);
        printTolerance({set.drawnOverTitle, "", 1, 1, {}, {}}, tolerance);
        misreads += tolerance.readAsAnother;
    }
    std::printf("  read as ANOTHER tile, all drawings: %d\n", misreads);

    const ReadCost itself = readCost(reader, drawnOverAll(set.tiles, drawingNamed(drawings, "path"), 3));
    const ReadCost nothing = readCost(reader, drawnOverAll(set.tiles, drawingNamed(drawings, "whole tile"), 1));
    printReadCost(static_cast<int>(set.tiles.size()), itself, nothing);
    return misreads == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return measure(tileSetFrom(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
