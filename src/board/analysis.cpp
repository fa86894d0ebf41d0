#include "board/analysis.h"

#include <cstdlib>

#include "board/tile_export.h"
#include "platform/compress.h"

namespace pelmora {

std::size_t zlibCompressedLength(std::span<const std::uint8_t> bytes) { return compressBytes(bytes).size(); }

void learnBlankTile(TileBytes& blankTile, const TileBytes& tile, const CompressedLength& compressedLength) {
    // Only the first qualifying tile of the run matters, so compression (the
    // costly part) stops as soon as the blank tile is known.
    if (blankTile.empty() && compressedLength(tile) < kBlankThreshold) blankTile = tile;
}

TileBytes sampleTile(const Bitmap& screenImage, TileBytes& blankTile, std::int32_t x, std::int32_t y,
                     const CompressedLength& compressedLength) {
    // The source area is 27 x 31; its last column and row would land outside
    // the 26 x 30 tile, so they are not read.
    TileBytes exported;
    exportTileAt(screenImage, tileOrigin(x, y), exported);
    learnBlankTile(blankTile, exported, compressedLength);
    return exported;
}

const TileBytes* EarlierTiles::likelyEqual(std::uint64_t hash) const {
    for (std::size_t at = homeOf(hash); slots_[at].image != nullptr; at = nextOf(at)) {
        if (slots_[at].hash == hash) return slots_[at].image;
    }
    return nullptr;
}

bool EarlierTiles::holds(std::uint64_t hash, const TileBytes& image) const {
    for (std::size_t at = homeOf(hash); slots_[at].image != nullptr; at = nextOf(at)) {
        if (slots_[at].hash == hash && *slots_[at].image == image) return true;
    }
    return false;
}

EarlierTiles::Found EarlierTiles::findOrAdd(std::uint64_t hash, const TileBytes& image, const TileBytes* knownEqual) {
    std::size_t at = homeOf(hash);
    for (std::size_t probed = 0; probed < kSlotCount; ++probed, at = nextOf(at)) {
        Slot& slot = slots_[at];
        if (slot.image == nullptr) {
            slot = {hash, &image, 0};
            return {slot.typeId, true};
        }
        // Equal hashes almost always mean equal images, but only the bytes decide.
        if (slot.hash == hash && (slot.image == knownEqual || *slot.image == image)) return {slot.typeId, false};
    }
    // More images than a board has cells: a bug in the caller.
    std::abort();
}

void classifyTile(Cell& cell, std::uint64_t hash, std::int32_t& typeCounter, EarlierTiles& earlier,
                  const TileBytes* knownEqual) {
    const EarlierTiles::Found found = earlier.findOrAdd(hash, cell.image, knownEqual);
    if (found.added) found.typeId = ++typeCounter;
    cell.typeId = found.typeId;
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

// The known blank tile with its hash, so that most tiles are told apart from
// it without comparing bytes.
class BlankPicture {
public:
    explicit BlankPicture(const TileBytes& blankTile) : blankTile_(blankTile) { noteIfKnown(); }

    // Call after blankTile may have been learnt.
    void noteIfKnown() {
        if (!known_ && !blankTile_.empty()) {
            hash_ = tileHash(blankTile_);
            known_ = true;
        }
    }
    // The blank, if a tile of this hash is likely to be one.
    const TileBytes* likelyFor(std::uint64_t hash) const { return known_ && hash_ == hash ? &blankTile_ : nullptr; }
    bool matches(std::uint64_t hash, const TileBytes& tile) const { return likelyFor(hash) && tile == blankTile_; }

private:
    const TileBytes& blankTile_;
    bool known_ = false;
    std::uint64_t hash_ = 0;
};

}  // namespace

void analyzeBoard(BoardReading& reading, const CompressedLength& compressedLength) {
    if (!reading.screenCaptured) {
        clearBoard(reading.board);
        return;
    }
    EarlierTiles earlier;
    BlankPicture blank(reading.blankTile);
    bool blankRemembered = false;
    for (std::int32_t y = 1; y <= reading.board.rows(); ++y) {
        for (std::int32_t x = 1; x <= reading.board.columns(); ++x) {
            Cell& cell = reading.board.cell(cellIndex(x, y));
            // The hash names the likeliest equal picture (the blank, else the
            // first earlier tile of that hash), and the export, written
            // straight into the cell, is compared with it while it is copied.
            const GridPoint origin = tileOrigin(x, y, reading.boardOffset);
            const std::uint64_t hash = hashTileAt(reading.screenImage, origin);
            const TileBytes* blankLikely = blank.likelyFor(hash);
            const TileBytes* likely = blankLikely != nullptr ? blankLikely : earlier.likelyEqual(hash);
            const bool equalsLikely = exportTileAt(reading.screenImage, origin, cell.image, likely);
            // Equal bytes compress to equal lengths, so a picture already met
            // in this pass, and found no blank then, is not compressed again:
            // a fresh deal has some 35 pictures but may show its first empty
            // cell only near the end.
            if (reading.blankTile.empty() && !equalsLikely && !earlier.holds(hash, cell.image)) {
                learnBlankTile(reading.blankTile, cell.image, compressedLength);
                blank.noteIfKnown();
            }
            const bool isBlank = blankLikely != nullptr ? equalsLikely : blank.matches(hash, cell.image);
            if (!isBlank) {
                classifyTile(cell, hash, reading.typeCounter, earlier, equalsLikely ? likely : nullptr);
                continue;
            }
            cell.typeId = 0;
            // An empty cell is an earlier cell too for the tiles after it;
            // once one is remembered, the later ones add nothing.
            if (!blankRemembered) {
                earlier.findOrAdd(hash, cell.image);
                blankRemembered = true;
            }
        }
    }
}

void analyzeBoard(BoardReading& reading) { analyzeBoard(reading, zlibCompressedLength); }

}  // namespace pelmora
