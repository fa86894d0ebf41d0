#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "board/board.h"
#include "board/board_reading.h"
#include "board/tile_bytes.h"
#include "platform/bitmap.h"

namespace pelmora {

// A tile whose export compresses to fewer bytes than this is taken for the
// picture of an empty cell while none is known yet.
inline constexpr std::size_t kBlankThreshold = 80;

// Size of a tile image; its source area in the capture is one column and
// one row larger, and that extra column and row are never stored.
inline constexpr std::int32_t kTileWidth = 26;
inline constexpr std::int32_t kTileHeight = 30;

// Top-left source pixel of the tile of column x, row y in the capture.
inline GridPoint tileOrigin(std::int32_t x, std::int32_t y) { return {14 + 31 * (x - 1), 185 + 35 * (y - 1)}; }

// Length of the compressed form of a tile's export. The real one uses
// compressBytes; tests put in their own to choose lengths.
using CompressedLength = std::function<std::size_t(std::span<const std::uint8_t>)>;
std::size_t zlibCompressedLength(std::span<const std::uint8_t> bytes);

// Cuts the tile of column x, row y out of screenImage and returns its export.
// While blankTile is empty, a tile whose export compresses to fewer than
// kBlankThreshold bytes becomes blankTile; once it is known nothing is compressed.
TileBytes sampleTile(const Bitmap& screenImage, TileBytes& blankTile, std::int32_t x, std::int32_t y,
                     const CompressedLength& compressedLength);
// The same, cutting the tile into `scratch`, which a whole pass reuses.
TileBytes sampleTile(const Bitmap& screenImage, TileBytes& blankTile, std::int32_t x, std::int32_t y,
                     const CompressedLength& compressedLength, Bitmap& scratch);

// The tiles already written in one analysis pass, so that a tile finds the
// first earlier cell with the same picture without comparing it with every
// earlier cell. Keys point into the cells' images, which a pass writes once
// each and does not touch again.
class EarlierTiles {
public:
    EarlierTiles() { firstTypeOf_.reserve(kCellCount); }

    // The typeId of the first remembered cell whose image equals tile, or -1.
    std::int32_t firstTypeOf(const TileBytes& tile) const;
    // Records a cell just written; an earlier cell with the same image keeps precedence.
    void remember(const TileBytes& cellImage, std::int32_t typeId);

private:
    // Hashes a whole export eight bytes at a time in four independent lanes;
    // std::hash of a string is several times slower on 3 KB tiles.
    struct TileHash {
        std::size_t operator()(std::string_view bytes) const;
    };
    static std::string_view keyOf(const TileBytes& bytes);
    std::unordered_map<std::string_view, std::int32_t, TileHash> firstTypeOf_;
};

// Types the cell at cellIndex: the typeId of the first earlier cell of this
// pass whose image equals tile, or else a new number from typeCounter. The
// cell's image becomes a copy of tile.
void classifyTile(Board& board, std::int32_t& typeCounter, std::int32_t cellIndex, const TileBytes& tile,
                  EarlierTiles& earlier);

// Rewrites every cell of the board from screenImage: learns the blank tile
// while none is known, marks empty cells, and types the other tiles. Without
// a captured game it learns nothing and leaves every cell empty.
void analyzeBoard(BoardReading& reading);
void analyzeBoard(BoardReading& reading, const CompressedLength& compressedLength);

}  // namespace pelmora
