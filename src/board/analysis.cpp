#include "board/analysis.h"

#include <cstring>

#include "platform/compress.h"

namespace pelmora {

std::size_t zlibCompressedLength(std::span<const std::uint8_t> bytes) { return compressBytes(bytes).size(); }

TileBytes sampleTile(const Bitmap& screenImage, TileBytes& blankTile, std::int32_t x, std::int32_t y,
                     const CompressedLength& compressedLength, Bitmap& scratch) {
    scratch.create(kTileWidth, kTileHeight, screenImage.bitDepth());
    const GridPoint origin = tileOrigin(x, y);
    // The source area is 27 x 31; its last column and row would land outside
    // the 26 x 30 tile, where setPixel changes nothing, so they are not read.
    // Every tile pixel is written exactly once from its own source pixel, so
    // going row by row (kind to the cache) gives the same tile as going
    // column by column.
    for (std::int32_t dy = 0; dy < kTileHeight; ++dy) {
        for (std::int32_t dx = 0; dx < kTileWidth; ++dx) {
            scratch.setPixel(dx, dy, screenImage.getPixel(origin.x + dx, origin.y + dy));
        }
    }
    TileBytes exported = scratch.exportData();
    // Only the first qualifying tile of the run matters, so compression (the
    // costly part) stops as soon as the blank tile is known.
    if (blankTile.empty() && compressedLength(exported) < kBlankThreshold) blankTile = exported;
    return exported;
}

TileBytes sampleTile(const Bitmap& screenImage, TileBytes& blankTile, std::int32_t x, std::int32_t y,
                     const CompressedLength& compressedLength) {
    Bitmap tile;
    return sampleTile(screenImage, blankTile, x, y, compressedLength, tile);
}

std::size_t EarlierTiles::TileHash::operator()(std::string_view bytes) const {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t lanes[4] = {bytes.size(), 1, 2, 3};
    std::size_t at = 0;
    for (; at + 32 <= bytes.size(); at += 32) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at + 8 * lane, 8);
            lanes[lane] = (lanes[lane] ^ word) * kMultiplier;
            lanes[lane] ^= lanes[lane] >> 29;
        }
    }
    for (; at < bytes.size(); ++at) lanes[0] = (lanes[0] ^ static_cast<std::uint8_t>(bytes[at])) * kMultiplier;
    std::uint64_t hash = lanes[0] ^ (lanes[1] * 3) ^ (lanes[2] * 5) ^ (lanes[3] * 7);
    hash ^= hash >> 32;
    return static_cast<std::size_t>(hash);
}

std::string_view EarlierTiles::keyOf(const TileBytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::int32_t EarlierTiles::firstTypeOf(const TileBytes& tile) const {
    const auto found = firstTypeOf_.find(keyOf(tile));
    return found == firstTypeOf_.end() ? -1 : found->second;
}

void EarlierTiles::remember(const TileBytes& cellImage, std::int32_t typeId) {
    firstTypeOf_.try_emplace(keyOf(cellImage), typeId);
}

void classifyTile(Board& board, std::int32_t& typeCounter, std::int32_t cellIndex, const TileBytes& tile,
                  EarlierTiles& earlier) {
    Cell& cell = board.cell(cellIndex);
    const std::int32_t earlierType = earlier.firstTypeOf(tile);
    cell.typeId = earlierType >= 0 ? earlierType : ++typeCounter;
    cell.image = tile;
    earlier.remember(cell.image, cell.typeId);
}

namespace {

// A capture that found no game shows nothing to learn from: every cell is
// left empty and the blank tile and the type numbers stay as they were.
void clearBoard(Board& board) {
    for (std::int32_t i = 1; i <= board.cellCount(); ++i) {
        board.cell(i).typeId = 0;
        board.cell(i).image.clear();
    }
}

}  // namespace

void analyzeBoard(BoardReading& reading, const CompressedLength& compressedLength) {
    if (!reading.screenCaptured) {
        clearBoard(reading.board);
        return;
    }
    EarlierTiles earlier;
    Bitmap scratch;
    for (std::int32_t y = 1; y <= reading.board.rows(); ++y) {
        for (std::int32_t x = 1; x <= reading.board.columns(); ++x) {
            const std::int32_t index = cellIndex(x, y);
            const TileBytes tile = sampleTile(reading.screenImage, reading.blankTile, x, y, compressedLength, scratch);
            if (tile == reading.blankTile) {
                Cell& cell = reading.board.cell(index);
                cell.typeId = 0;
                cell.image = tile;
                // An empty cell is an earlier cell too for the tiles after it.
                earlier.remember(cell.image, 0);
            } else {
                classifyTile(reading.board, reading.typeCounter, index, tile, earlier);
            }
        }
    }
}

void analyzeBoard(BoardReading& reading) { analyzeBoard(reading, zlibCompressedLength); }

}  // namespace pelmora
