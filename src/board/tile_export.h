#pragma once

#include <cstdint>
#include <span>

#include "board/board.h"
#include "board/tile_bytes.h"
#include "platform/bitmap.h"

namespace pelmora {

// Cutting a tile's export straight out of a capture, and finding equal tiles
// quickly.
//
// The export written here is byte for byte what Bitmap::exportData gives for
// a kTileWidth x kTileHeight Bitmap of the capture's depth holding the pixels
// from topLeft on (pixels outside the capture read as Bitmap::kOutsideColour),
// without building that Bitmap: whole row runs are copied.
//
// The tile hash only points at the likeliest equal tile; equality is always
// decided on the bytes. So it reads a few rows spread over the tile, which is
// enough to tell real pictures apart, rather than every pixel: the bytes of a
// tile that does have an equal one are read again anyway when they are
// compared. It is NH over those rows' pixel bytes read as 8-byte
// little-endian words w_i with fixed keys k_i: the sum, modulo 2^64, of (low
// half of w_i + low half of k_i) * (high half of w_i + high half of k_i), the
// halves added modulo 2^32, then mixed. Equal exports always hash equal.

// The rows of a tile that its hash reads.
inline constexpr std::int32_t kFirstHashedRow = 1;
inline constexpr std::int32_t kHashedRowStep = 8;

// tileHash of the export of the tile at topLeft, without writing the export.
std::uint64_t hashTileAt(const Bitmap& image, GridPoint topLeft);

// The hash of any byte string; for a tile's export it is the hash above.
std::uint64_t tileHash(std::span<const std::uint8_t> bytes);

// Writes the export of the tile at topLeft into `out` (resized to
// kTileExportSize). When `likely` is given, compares the export with it on
// the way and returns whether the two are equal; without it returns false.
bool exportTileAt(const Bitmap& image, GridPoint topLeft, TileBytes& out, const TileBytes* likely = nullptr);

}  // namespace pelmora
