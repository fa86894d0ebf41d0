#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/board.h"
#include "solver/dense_types.h"

namespace pelmora {

// Two cells by index, first < second.
struct CellPair {
    std::int16_t first;
    std::int16_t second;
};

// Looks for an order of removals that takes every pair off a board: each
// removal two tiles of one type that the connection rules join at that moment.
// A type with an odd count keeps one tile; the order leaves no type with two.
//
// Depth first. Removing tiles only empties cells, so every removal open now
// stays open after any other; hence when all tiles of a type can go now, by
// removals of that type alone, taking them at once never spoils a clearing
// order, and the search does so without branching. It branches only on the
// rest, and remembers the positions (the set of occupied cells, hashed) from
// which no order was found, so that no position is searched twice. Each
// attempt searches at most kAttemptNodes positions; the next starts again from
// the top with its ties broken otherwise (see rank).
//
// Bounded by a number of positions searched, so that the same board always
// gets the same answer whatever the machine's load.
class ClearingSearch {
public:
    struct Outcome {
        bool cleared;        // order holds a clearing order
        bool budgetHit;      // stopped by the budget before an answer
        std::int64_t nodes;  // positions searched
    };

    explicit ClearingSearch(std::int64_t nodeBudget);

    // Fills order (emptied first) with a clearing order of the board when one
    // is found; when cleared is false order is empty.
    Outcome run(const DenseTypes& types, std::vector<CellPair>& order);

private:
    bool occupied(std::int32_t cell) const;
    bool joins(std::int32_t a, std::int32_t b) const;
    bool hasEmptyNeighbour(GridPoint p) const;

    void setUp(const DenseTypes& types);
    void remove(CellPair pair);
    void putBack(CellPair pair);
    void undoTo(std::size_t orderSize);

    bool descend();
    void takeWholeTypesAndGatherMoves(std::size_t from);
    // Calls visit with each removal of the type open now, in order, until
    // visit returns true; returns whether one did.
    template <typename Visit>
    bool anyOpenPairOfType(std::int32_t type, Visit visit) const;
    void gatherMovesOfType(std::int32_t type);
    // Removes the pair and goes on clearing the type; undoes it when that fails.
    bool clearTypeAloneAfter(std::int32_t type, CellPair pair);
    bool clearTypeAloneStartingWith(std::int32_t type, std::size_t first);
    bool clearTypeAlone(std::int32_t type);
    std::int32_t rank(CellPair move) const;
    std::int32_t distanceOfTheOtherTwo(CellPair move) const;
    bool knownDead(std::uint64_t key) const;
    void rememberDead(std::uint64_t key);

    struct RankedMove {
        CellPair pair;
        std::int32_t rank;  // lower first
    };

    static constexpr std::int64_t kAttemptNodes = 100;
    static constexpr std::uint64_t kNoise = 48;
    // The rank of a move of a type with other than four tiles left: after
    // those of four, but for the ones whose other two lie farthest apart.
    static constexpr std::int32_t kRankOfMoreTiles = 30;

    std::int64_t budget_;
    std::int64_t nodes_ = 0;
    std::uint64_t attempt_ = 0;
    std::int64_t attemptEnd_ = 0;
    bool cutShort_ = false;  // the attempt ran out of nodes

    // The position: tiles as bits per row (bit x) and per column (bit y).
    std::array<std::uint32_t, kBoardRows + 2> tilesInRow_{};
    std::array<std::uint32_t, kBoardColumns + 2> tilesInColumn_{};
    std::uint64_t key_ = 0;

    // The tiles of type t are tilesByType_[typeStart_[t] .. typeStart_[t + 1]),
    // in row order; left_[t] of them are still on the board.
    std::array<std::int16_t, kCellCount> tilesByType_{};
    std::array<std::int16_t, kCellCount + 2> typeStart_{};
    std::array<std::int16_t, kCellCount + 1> left_{};
    DenseTypes typeOf_{};
    std::int32_t typeCount_ = 0;
    std::int32_t typesWithPairs_ = 0;  // types with two tiles or more left

    std::vector<CellPair>* order_ = nullptr;
    std::vector<RankedMove> moves_;           // the moves of every open position, deepest last
    std::vector<std::uint64_t> dead_;         // open-addressed keys, 0 = free
    std::vector<std::size_t> usedDeadSlots_;  // to clear the table for the next run
};

}  // namespace pelmora
