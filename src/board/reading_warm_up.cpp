#include "board/reading_warm_up.h"

#include "board/analysis.h"
#include "board/capture.h"
#include "board/tile_bytes.h"

namespace pelmora {

void warmUpBoardPictures(Board& board) {
    for (std::int32_t i = 1; i <= board.cellCount(); ++i) {
        TileBytes& image = board.cell(i).image;
        if (!image.empty() || image.capacity() >= kTileExportSize) continue;
        image.assign(kTileExportSize, 0);  // written once, so its pages are there
        image.clear();                     // keeps the storage
    }
}

void warmUpReading(BoardReading& reading) {
    reading.screenImage.reserve(kCaptureWidth, kCaptureHeight);
    warmUpBoardPictures(reading.board);
    // The compressor keeps its working memory between calls; one call sets it up.
    (void)zlibCompressedLength(TileBytes(kTileExportSize, 0));
}

}  // namespace pelmora
