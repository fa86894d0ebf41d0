#include "board/board_lattice.h"

#include <array>
#include <cstdlib>
#include <span>

namespace pelmora {

namespace {

// The gaps between the tiles: kGapWidth columns right of each drawn tile
// (kGapHeight rows below it), and the 18 (10) between the 19 columns (11
// rows). The outer ones are left out: beyond the board the window may show
// anything.
constexpr std::int32_t kGapWidth = kPitchX - kDrawnTileWidth;
constexpr std::int32_t kGapHeight = kPitchY - kDrawnTileHeight;
constexpr std::int32_t kInnerGapsAcross = kBoardColumns - 1;
constexpr std::int32_t kInnerGapsDown = kBoardRows - 1;

// The first column (row) of inner gap i of a board at offset d.
constexpr std::int32_t gapColumn(std::int32_t i, std::int32_t d) {
    return kBoardArea.left + d + kDrawnTileWidth + kPitchX * i;
}
constexpr std::int32_t gapRow(std::int32_t i, std::int32_t d) {
    return kBoardArea.top + d + kDrawnTileHeight + kPitchY * i;
}

// The columns any inner gap in the range takes, and the rows down which they
// are scored: those every board in the range covers.
constexpr std::int32_t kFirstGapColumn = gapColumn(0, -kSearchAcross);
constexpr std::int32_t kGapColumnsEnd = gapColumn(kInnerGapsAcross - 1, kSearchAcross) + kGapWidth;
constexpr std::int32_t kScoredRowsTop = kBoardArea.top + kSearchDown;
constexpr std::int32_t kScoredRowsBottom = kBoardArea.bottom - kSearchDown;
// And the same the other way.
constexpr std::int32_t kFirstGapRow = gapRow(0, -kSearchDown);
constexpr std::int32_t kGapRowsEnd = gapRow(kInnerGapsDown - 1, kSearchDown) + kGapHeight;
constexpr std::int32_t kScoredColumnsLeft = kBoardArea.left + kSearchAcross;
constexpr std::int32_t kScoredColumnsRight = kBoardArea.right - kSearchAcross;

// How many of the pixels of a line (a column or a row) differ from the one
// before them, for each line from first to end.
template <std::size_t N>
using Changes = std::array<std::int32_t, N>;

constexpr std::size_t kColumnCount = static_cast<std::size_t>(kGapColumnsEnd - kFirstGapColumn);
constexpr std::size_t kRowCount = static_cast<std::size_t>(kGapRowsEnd - kFirstGapRow);

// Down each column, over the scored rows. Rows are read whole, one after
// another; a capture too small to hold a row or column adds nothing for it.
Changes<kColumnCount> changesDownColumns(const Bitmap& capture) {
    Changes<kColumnCount> changes{};
    for (std::int32_t y = kScoredRowsTop + 1; y < kScoredRowsBottom; ++y) {
        const std::span<const std::uint32_t> row = capture.row(y);
        const std::size_t end = std::min(row.size(), static_cast<std::size_t>(kGapColumnsEnd));
        if (end <= static_cast<std::size_t>(kFirstGapColumn)) continue;
        const std::uint32_t* above = capture.row(y - 1).data() + kFirstGapColumn;
        const std::uint32_t* here = row.data() + kFirstGapColumn;
        std::int32_t* count = changes.data();
        for (std::size_t x = 0; x < end - kFirstGapColumn; ++x) count[x] += here[x] != above[x] ? 1 : 0;
    }
    return changes;
}

// Along each row, over the scored columns.
Changes<kRowCount> changesAlongRows(const Bitmap& capture) {
    Changes<kRowCount> changes{};
    for (std::int32_t y = kFirstGapRow; y < kGapRowsEnd; ++y) {
        const std::span<const std::uint32_t> row = capture.row(y);
        const std::size_t end = std::min(row.size(), static_cast<std::size_t>(kScoredColumnsRight));
        const std::uint32_t* pixels = row.data();
        std::int32_t count = 0;
        for (std::size_t x = kScoredColumnsLeft + 1; x < end; ++x) count += pixels[x] != pixels[x - 1] ? 1 : 0;
        changes[static_cast<std::size_t>(y - kFirstGapRow)] = count;
    }
    return changes;
}

// The offset, from -range to range, whose inner gaps change least, or 0
// when no offset shows gaps clearly (see the header).
using GapStart = std::int32_t (*)(std::int32_t gap, std::int32_t offset);

std::int32_t bestOffset(std::span<const std::int32_t> changes, std::int32_t first, std::int32_t range,
                        std::int32_t gaps, std::int32_t gapSize, GapStart gapStart) {
    std::int64_t best = -1, total = 0;
    std::int32_t bestAt = 0;
    // 0 first, then outward, so that a tie keeps the offset nearest 0.
    for (std::int32_t step = 0; step <= 2 * range; ++step) {
        const std::int32_t d = step % 2 == 0 ? step / 2 : -(step + 1) / 2;
        std::int64_t score = 0;
        for (std::int32_t i = 0; i < gaps; ++i) {
            const std::int32_t start = gapStart(i, d) - first;
            for (std::int32_t k = 0; k < gapSize; ++k) score += changes[static_cast<std::size_t>(start + k)];
        }
        total += score;
        if (best < 0 || score < best) {
            best = score;
            bestAt = d;
        }
    }
    // Every offset's gaps are gapSize lines of each pitch: on average they
    // change as much as the lines overall.
    const std::int64_t offsets = 2 * range + 1;
    return 2 * best * offsets < total ? bestAt : 0;
}

}  // namespace

BoardOffset findBoardOffset(const Bitmap& capture) {
    const Changes<kColumnCount> columns = changesDownColumns(capture);
    const Changes<kRowCount> rows = changesAlongRows(capture);
    return {bestOffset(columns, kFirstGapColumn, kSearchAcross, kInnerGapsAcross, kGapWidth, gapColumn),
            bestOffset(rows, kFirstGapRow, kSearchDown, kInnerGapsDown, kGapHeight, gapRow)};
}

void locateBoard(BoardReading& reading) {
    if (reading.screenCaptured) reading.boardOffset = findBoardOffset(reading.screenImage);
}

}  // namespace pelmora
