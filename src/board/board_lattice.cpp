#include "board/board_lattice.h"

#include <algorithm>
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

// How busy the pictures are in one band of cells: the colour changes
// along the rows of a column of cells (across), or down the columns of a
// row of cells, within the drawn tiles and the capture. Tiles change at
// every edge of their pictures; background barely changes at all.
struct Band {
    std::int32_t left, top, right, bottom;
    bool across;  // count along rows; else down columns
};

std::int64_t changesIn(const Bitmap& capture, Band band) {
    const std::int32_t left = std::max(band.left, 1), top = std::max(band.top, 1);
    const std::int32_t right = std::min(band.right, capture.width());
    const std::int32_t bottom = std::min(band.bottom, capture.height());
    std::int64_t changes = 0;
    for (std::int32_t y = top; y < bottom; ++y) {
        const std::span<const std::uint32_t> row = capture.row(y);
        const std::span<const std::uint32_t> above = capture.row(y - 1);
        for (std::int32_t x = left; x < right; ++x) {
            const std::uint32_t before =
                band.across ? row[static_cast<std::size_t>(x - 1)] : above[static_cast<std::size_t>(x)];
            changes += row[static_cast<std::size_t>(x)] != before ? 1 : 0;
        }
    }
    return changes;
}

// The cells of column c (0 and 20 lie beyond the board) at offset o.
Band columnBand(std::int32_t c, BoardOffset o) {
    const std::int32_t left = kBoardArea.left + o.dx + kPitchX * (c - 1);
    return {left, kBoardArea.top + o.dy, left + kDrawnTileWidth, kBoardArea.bottom + o.dy, true};
}
Band rowBand(std::int32_t r, BoardOffset o) {
    const std::int32_t top = kBoardArea.top + o.dy + kPitchY * (r - 1);
    return {kBoardArea.left + o.dx, top, kBoardArea.right + o.dx, top + kDrawnTileHeight, false};
}

// -1 when the tiles continue one band before the first, +1 after the last,
// 0 when neither: the first band (or the last) empty, the one a pitch
// beyond the other end as busy as the tiles inside are on average.
using BandAt = Band (*)(std::int32_t, BoardOffset);
std::int32_t tilesBeyond(const Bitmap& capture, BoardOffset o, std::int32_t count, BandAt band) {
    std::int64_t inside = 0;
    for (std::int32_t i = 2; i < count; ++i) inside += changesIn(capture, band(i, o));
    const std::int64_t average = inside / (count - 2);
    // A band of tiles changes at least on each of its lines.
    const Band middle = band(count / 2, o);
    const std::int64_t lines = middle.across ? middle.bottom - middle.top : middle.right - middle.left;
    if (average < lines) return 0;
    const auto empty = [&](std::int32_t i) { return 8 * changesIn(capture, band(i, o)) < average; };
    const auto tiles = [&](std::int32_t i) { return 2 * changesIn(capture, band(i, o)) >= average; };
    if (empty(1) && tiles(count + 1)) return 1;
    if (empty(count) && tiles(0)) return -1;
    return 0;
}

}  // namespace

std::optional<BoardOffset> boardBeyondReach(const Bitmap& capture, BoardOffset found) {
    const std::int32_t across = tilesBeyond(capture, found, kBoardColumns, columnBand);
    const std::int32_t down = tilesBeyond(capture, found, kBoardRows, rowBand);
    if (across == 0 && down == 0) return std::nullopt;
    return BoardOffset{found.dx + across * kPitchX, found.dy + down * kPitchY};
}

bool boardJustBeyondReach(const Bitmap& capture, BoardOffset found) {
    const bool edgeAcross = std::abs(found.dx) == kSearchAcross, edgeDown = std::abs(found.dy) == kSearchDown;
    if (!edgeAcross && !edgeDown) return false;
    const std::optional<BoardOffset> beyond = boardBeyondReach(capture, found);
    if (!beyond) return false;
    // Beyond the edge, on the side away from it.
    const bool across = beyond->dx != found.dx && edgeAcross && (beyond->dx > 0) == (found.dx < 0);
    const bool down = beyond->dy != found.dy && edgeDown && (beyond->dy > 0) == (found.dy < 0);
    return across || down;
}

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
