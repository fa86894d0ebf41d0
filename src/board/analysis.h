#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "board/board.h"
#include "board/board_geometry.h"
#include "board/board_reading.h"
#include "board/tile_bytes.h"
#include "platform/bitmap.h"

namespace pelmora {

// A tile whose export compresses to fewer bytes than this is taken for the
// picture of an empty cell while none is known yet.
inline constexpr std::size_t kBlankThreshold = 80;

// Length of the compressed form of a tile's export. The real one uses
// compressBytes; tests put in their own to choose lengths. It must depend on
// the bytes alone, as compression does: a picture met again in one pass is
// not compressed again.
using CompressedLength = std::function<std::size_t(std::span<const std::uint8_t>)>;
std::size_t zlibCompressedLength(std::span<const std::uint8_t> bytes);

// Cuts the tile of column x, row y out of screenImage and returns its export.
// While blankTile is empty, a tile whose export compresses to fewer than
// kBlankThreshold bytes becomes blankTile; once it is known nothing is compressed.
TileBytes sampleTile(const Bitmap& screenImage, TileBytes& blankTile, std::int32_t x, std::int32_t y,
                     const CompressedLength& compressedLength);

// The blank-learning step of sampleTile on a tile already exported.
void learnBlankTile(TileBytes& blankTile, const TileBytes& tile, const CompressedLength& compressedLength);

// The first cell of each picture met so far in one analysis pass, so that a
// tile finds the first earlier cell with the same picture without comparing it
// with every earlier cell. Images are found by their tileHash and confirmed
// byte for byte. Holds at most kCellCount images, which must stay unchanged
// while the table lives (a pass writes each cell's image once).
class EarlierTiles {
public:
    struct Found {
        std::int32_t& typeId;  // of the first remembered equal image
        bool added;            // no equal image was remembered: image now is, typeId still to set
    };

    // The first remembered image with this hash, the one a tile of this hash
    // most likely equals; nullptr if there is none.
    const TileBytes* likelyEqual(std::uint64_t hash) const;

    // Finds the first remembered image equal to `image`, whose tileHash is
    // `hash`; without one, remembers `image` as the first of its picture.
    // `knownEqual`, if given, is an image already found equal to `image`,
    // which then needs no comparing.
    Found findOrAdd(std::uint64_t hash, const TileBytes& image, const TileBytes* knownEqual = nullptr);

    // Whether an image equal to `image` (whose tileHash is `hash`) is remembered.
    bool holds(std::uint64_t hash, const TileBytes& image) const;

private:
    struct Slot {
        std::uint64_t hash = 0;
        const TileBytes* image = nullptr;  // nullptr: a free slot
        std::int32_t typeId = 0;
    };
    // A power of two over twice kCellCount keeps probe runs short.
    static constexpr std::size_t kSlotCount = 512;
    static_assert(kSlotCount >= 2 * kCellCount);
    static std::size_t homeOf(std::uint64_t hash) { return static_cast<std::size_t>(hash) % kSlotCount; }
    static std::size_t nextOf(std::size_t at) { return (at + 1) % kSlotCount; }
    std::array<Slot, kSlotCount> slots_{};
};

// Types a cell whose image this pass has just written (hash is its tileHash):
// the typeId of the first earlier cell of this pass with an equal image, or
// else a new number from typeCounter. knownEqual as for findOrAdd.
void classifyTile(Cell& cell, std::uint64_t hash, std::int32_t& typeCounter, EarlierTiles& earlier,
                  const TileBytes* knownEqual = nullptr);

// Rewrites every cell of the board from screenImage: learns the blank tile
// while none is known (compressing the first cell of each picture until one
// qualifies), marks empty cells, and types the other tiles. Without
// a captured game it learns nothing and leaves every cell empty.
void analyzeBoard(BoardReading& reading);
void analyzeBoard(BoardReading& reading, const CompressedLength& compressedLength);

}  // namespace pelmora
