#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

namespace pelmora {

// Whether two tiles can be joined by a path of at most three straight
// segments (two corners) over empty cells, never leaving the 19 x 11 board.
//
// Every such path runs along a's row to some column, along that column to
// b's row, then along b's row to b; or the same with rows and columns
// swapped (a straight line or one corner is the case where a segment has no
// length). So the tiles join exactly when some column lies in both tiles'
// row runs (the cells their row reaches over empty cells, the tile's own
// included) and is empty in every row strictly between theirs, or some row
// lies in both column runs and is empty in every column strictly between.
//
// Built once per board, Connections keeps every tile's runs as bit masks, and
// for any two rows the columns open through every row between them (and the
// same for columns), so that each question is a few lookups and bit
// operations without a branch: the branches of a cell-by-cell walk, taken
// one way or the other at random, cost more than all the rest.
class Connections {
public:
    explicit Connections(const Board& board);

    // One tile, to be asked about many others.
    class From {
    public:
        // b holds a tile; a cell never joins itself.
        bool joins(GridPoint b) const {
            if (a_ == b) return false;
            const std::size_t bIndex = indexOf(b);
            const std::uint32_t columns = rowRun_ & board_.rowRun_[bIndex] & board_.openBetweenRows(a_.y, b.y);
            const std::uint32_t rows = columnRun_ & board_.columnRun_[bIndex] & board_.openBetweenColumns(a_.x, b.x);
            return (columns | rows) != 0;
        }

    private:
        friend class Connections;
        From(const Connections& board, GridPoint a)
            : board_(board), a_(a), rowRun_(board.rowRun_[indexOf(a)]), columnRun_(board.columnRun_[indexOf(a)]) {}
        const Connections& board_;
        GridPoint a_;
        std::uint32_t rowRun_;
        std::uint32_t columnRun_;
    };

    // a holds a tile.
    From from(GridPoint a) const { return From(*this, a); }
    bool join(GridPoint a, GridPoint b) const { return from(a).joins(b); }

private:
    static constexpr std::size_t kLines = 32;  // bit positions; lines 1..19 are used
    using Lines = std::array<std::uint32_t, kLines>;
    using OpenBetween = std::array<std::array<std::uint32_t, kLines>, kLines>;
    using Runs = std::array<std::uint32_t, kCellCount + 1>;

    static std::size_t indexOf(GridPoint p) { return static_cast<std::size_t>(cellIndex(p.x, p.y)); }
    void findRuns(const Lines& tilesInRow, const Lines& tilesInColumn);
    static void fillOpenBetween(const Lines& tiles, std::int32_t count, std::uint32_t board, OpenBetween& table);

    std::uint32_t openBetweenRows(std::int32_t y1, std::int32_t y2) const {
        return openBetweenRows_[static_cast<std::size_t>(y1)][static_cast<std::size_t>(y2)];
    }
    std::uint32_t openBetweenColumns(std::int32_t x1, std::int32_t x2) const {
        return openBetweenColumns_[static_cast<std::size_t>(x1)][static_cast<std::size_t>(x2)];
    }

    // By cell index, for tiles: the tile's row run as column bits (bit x for
    // column x) and its column run as row bits. Runs never reach bit 0 or
    // past the board, so no path leaves it.
    Runs rowRun_;
    Runs columnRun_;
    // [y1][y2]: the columns empty in every row strictly between rows y1 and
    // y2 (every column when none lies between); likewise for columns. Only
    // the board's rows and columns are filled in.
    OpenBetween openBetweenRows_;
    OpenBetween openBetweenColumns_;
};

// Connections(board).join(a, b), for a single question.
bool canConnect(const Board& board, GridPoint a, GridPoint b);

}  // namespace pelmora
