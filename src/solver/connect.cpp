#include "solver/connect.h"

#include <bit>

namespace pelmora {

namespace {

// Bits low to high, both included.
std::uint32_t bitsFromTo(std::uint32_t low, std::uint32_t high) { return ((2u << high) - 1) & ~((1u << low) - 1); }

// Hands each tile of one line (a row or a column, `tiles` holding bit p for a
// tile at position p) the run from just after the tile before it to just
// before the tile after it, the line's ends standing in for missing ones.
template <typename Store>
void runsOfLine(std::uint32_t tiles, std::uint32_t lineLength, Store store) {
    std::uint32_t before = 0;
    while (tiles != 0) {
        const auto tile = static_cast<std::uint32_t>(std::countr_zero(tiles));
        tiles &= tiles - 1;
        const std::uint32_t after = tiles != 0 ? static_cast<std::uint32_t>(std::countr_zero(tiles)) : lineLength + 1;
        store(tile, bitsFromTo(before + 1, after - 1));
        before = tile;
    }
}

}  // namespace

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): findRuns and fillOpenBetween write every entry
Connections::Connections(const Board& board) {
    Lines tilesInRow{};
    Lines tilesInColumn{};
    std::int32_t index = 1;
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        for (std::int32_t x = 1; x <= kBoardColumns; ++x, ++index) {
            const std::uint32_t tile = board.cell(index).typeId != 0 ? 1u : 0u;
            tilesInRow[static_cast<std::size_t>(y)] |= tile << x;
            tilesInColumn[static_cast<std::size_t>(x)] |= tile << y;
        }
    }
    findRuns(tilesInRow, tilesInColumn);
    fillOpenBetween(tilesInRow, kBoardRows, bitsFromTo(1, kBoardColumns), openBetweenRows_);
    fillOpenBetween(tilesInColumn, kBoardColumns, bitsFromTo(1, kBoardRows), openBetweenColumns_);
}

void Connections::findRuns(const Lines& tilesInRow, const Lines& tilesInColumn) {
    // Empty cells get no run; they are never asked about.
    rowRun_.fill(0);
    columnRun_.fill(0);
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        runsOfLine(tilesInRow[static_cast<std::size_t>(y)], kBoardColumns, [&](std::uint32_t x, std::uint32_t run) {
            rowRun_[static_cast<std::size_t>(cellIndex(static_cast<std::int32_t>(x), y))] = run;
        });
    }
    for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
        runsOfLine(tilesInColumn[static_cast<std::size_t>(x)], kBoardRows, [&](std::uint32_t y, std::uint32_t run) {
            columnRun_[static_cast<std::size_t>(cellIndex(x, static_cast<std::int32_t>(y)))] = run;
        });
    }
}

// table[i][j] = the positions empty in every line strictly between lines i
// and j, for i and j from 1 to count; `board` is every position on the board.
void Connections::fillOpenBetween(const Lines& tiles, std::int32_t count, std::uint32_t board, OpenBetween& table) {
    for (std::int32_t i = 1; i <= count; ++i) {
        std::uint32_t open = board;
        for (std::int32_t j = i; j <= count; ++j) {
            table[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = open;
            table[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = open;
            if (j > i) open &= ~tiles[static_cast<std::size_t>(j)];
        }
    }
}

bool canConnect(const Board& board, GridPoint a, GridPoint b) { return Connections(board).join(a, b); }

}  // namespace pelmora
