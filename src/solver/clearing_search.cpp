#include "solver/clearing_search.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace pelmora {

namespace {

// One fixed random number per cell; a position's key is those of its tiles
// XORed, so a removal updates it with two XORs.
constexpr std::array<std::uint64_t, kCellCount + 1> kCellKeys = [] {
    std::array<std::uint64_t, kCellCount + 1> keys{};
    std::uint64_t state = 0x5EED0F7A11E5ull;
    for (auto& key : keys) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        key = z ^ (z >> 31);
    }
    return keys;
}();

// Bits low to high, both included.
std::uint32_t bitsFromTo(std::uint32_t low, std::uint32_t high) { return ((2u << high) - 1) & ~((1u << low) - 1); }

// The positions a tile at p reaches along its line over empty cells, p
// included: from just after the tile before it to just before the tile after
// it, the line's ends standing in for missing ones.
std::uint32_t runAround(std::uint32_t tiles, std::int32_t p, std::int32_t length) {
    const std::uint32_t before = tiles & ((1u << p) - 1);
    const std::uint32_t after = tiles & ~((2u << p) - 1);
    const auto low = before != 0 ? static_cast<std::uint32_t>(32 - std::countl_zero(before)) : 1u;
    const auto high =
        after != 0 ? static_cast<std::uint32_t>(std::countr_zero(after) - 1) : static_cast<std::uint32_t>(length);
    return bitsFromTo(low, high);
}

// Keeps the dead positions' table at most half full, and big enough for
// every position a search within the budget can meet.
std::size_t deadTableSize(std::int64_t nodeBudget) {
    std::size_t size = 1024;
    while (size < 4 * static_cast<std::size_t>(std::max<std::int64_t>(nodeBudget, 0)) && size < (1u << 22)) size *= 2;
    return size;
}

}  // namespace

ClearingSearch::ClearingSearch(std::int64_t nodeBudget) : budget_(nodeBudget), dead_(deadTableSize(nodeBudget), 0) {
    moves_.reserve(4096);
}

ClearingSearch::Outcome ClearingSearch::run(const DenseTypes& types, std::vector<CellPair>& order) {
    setUp(types);
    order.clear();
    order_ = &order;
    nodes_ = 0;
    bool cleared = false;
    bool budgetHit = false;
    // Depth first goes wrong early and finds out late; a fresh attempt with
    // the ties broken otherwise escapes, and keeps every dead position found.
    for (attempt_ = 0;; ++attempt_) {
        attemptEnd_ = std::min(budget_, nodes_ + kAttemptNodes);
        cutShort_ = false;
        moves_.clear();
        cleared = descend();
        if (cleared || !cutShort_) break;
        if (nodes_ >= budget_) {
            budgetHit = true;
            break;
        }
    }
    if (!cleared) order.clear();
    order_ = nullptr;
    return {cleared, budgetHit, nodes_};
}

void ClearingSearch::setUp(const DenseTypes& types) {
    typeOf_ = types;
    tilesInRow_.fill(0);
    tilesInColumn_.fill(0);
    left_.fill(0);
    key_ = 0;
    typeCount_ = 0;
    for (std::int32_t index = 1; index <= kCellCount; ++index) {
        const std::uint8_t type = types[static_cast<std::size_t>(index)];
        if (type == 0) continue;
        const GridPoint p = pointOf(index);
        tilesInRow_[static_cast<std::size_t>(p.y)] |= 1u << p.x;
        tilesInColumn_[static_cast<std::size_t>(p.x)] |= 1u << p.y;
        key_ ^= kCellKeys[static_cast<std::size_t>(index)];
        ++left_[type];
        typeCount_ = std::max<std::int32_t>(typeCount_, type);
    }
    typeStart_[1] = 0;
    typesWithPairs_ = 0;
    for (std::int32_t type = 1; type <= typeCount_; ++type) {
        typeStart_[static_cast<std::size_t>(type + 1)] = static_cast<std::int16_t>(
            typeStart_[static_cast<std::size_t>(type)] + left_[static_cast<std::size_t>(type)]);
        if (left_[static_cast<std::size_t>(type)] >= 2) ++typesWithPairs_;
    }
    std::array<std::int16_t, kCellCount + 2> filled = typeStart_;
    for (std::int32_t index = 1; index <= kCellCount; ++index) {
        const std::uint8_t type = types[static_cast<std::size_t>(index)];
        if (type != 0) tilesByType_[static_cast<std::size_t>(filled[type]++)] = static_cast<std::int16_t>(index);
    }
    for (const std::size_t slot : usedDeadSlots_) dead_[slot] = 0;
    usedDeadSlots_.clear();
}

bool ClearingSearch::occupied(std::int32_t cell) const {
    const GridPoint p = pointOf(cell);
    return (tilesInRow_[static_cast<std::size_t>(p.y)] >> p.x & 1u) != 0;
}

bool ClearingSearch::hasEmptyNeighbour(GridPoint p) const {
    const std::uint32_t besideInRow = ((1u << (p.x - 1)) | (1u << (p.x + 1))) & bitsFromTo(1, kBoardColumns);
    const std::uint32_t besideInColumn = ((1u << (p.y - 1)) | (1u << (p.y + 1))) & bitsFromTo(1, kBoardRows);
    return (besideInRow & ~tilesInRow_[static_cast<std::size_t>(p.y)]) != 0 ||
           (besideInColumn & ~tilesInColumn_[static_cast<std::size_t>(p.x)]) != 0;
}

// Whether some line of `candidates` holds no tile strictly between positions
// p1 and p2 (lines: bits of `tiles`, positions: bits of each line).
template <std::size_t kLines>
bool someLineOpenBetween(std::uint32_t candidates, const std::array<std::uint32_t, kLines>& tiles, std::int32_t p1,
                         std::int32_t p2) {
    const auto low = static_cast<std::uint32_t>(std::min(p1, p2));
    const auto high = static_cast<std::uint32_t>(std::max(p1, p2));
    if (high - low < 2) return candidates != 0;
    const std::uint32_t between = bitsFromTo(low + 1, high - 1);
    while (candidates != 0) {
        const auto line = static_cast<std::size_t>(std::countr_zero(candidates));
        candidates &= candidates - 1;
        if ((tiles[line] & between) == 0) return true;
    }
    return false;
}

// The rule of canConnect (see Connections): a column in both tiles' row runs
// that is open through every row between them, or a row in both column runs
// open through every column between. Runs of a full board are short, so few
// lines are ever candidates.
bool ClearingSearch::joins(std::int32_t a, std::int32_t b) const {
    const GridPoint pa = pointOf(a);
    const GridPoint pb = pointOf(b);
    // A path leaves a tile through an empty neighbour, unless it goes
    // straight to the other tile next to it. Most tiles of a full board have
    // no empty neighbour.
    if (std::abs(pa.x - pb.x) + std::abs(pa.y - pb.y) == 1) return true;
    if (!hasEmptyNeighbour(pa) || !hasEmptyNeighbour(pb)) return false;
    const std::uint32_t columns = runAround(tilesInRow_[static_cast<std::size_t>(pa.y)], pa.x, kBoardColumns) &
                                  runAround(tilesInRow_[static_cast<std::size_t>(pb.y)], pb.x, kBoardColumns);
    if (someLineOpenBetween(columns, tilesInColumn_, pa.y, pb.y)) return true;
    const std::uint32_t rows = runAround(tilesInColumn_[static_cast<std::size_t>(pa.x)], pa.y, kBoardRows) &
                               runAround(tilesInColumn_[static_cast<std::size_t>(pb.x)], pb.y, kBoardRows);
    return someLineOpenBetween(rows, tilesInRow_, pa.x, pb.x);
}

void ClearingSearch::remove(CellPair pair) {
    for (const std::int32_t cell : {pair.first, pair.second}) {
        const GridPoint p = pointOf(cell);
        tilesInRow_[static_cast<std::size_t>(p.y)] &= ~(1u << p.x);
        tilesInColumn_[static_cast<std::size_t>(p.x)] &= ~(1u << p.y);
        key_ ^= kCellKeys[static_cast<std::size_t>(cell)];
    }
    const std::size_t type = typeOf_[static_cast<std::size_t>(pair.first)];
    left_[type] = static_cast<std::int16_t>(left_[type] - 2);
    if (left_[type] < 2) --typesWithPairs_;
}

void ClearingSearch::putBack(CellPair pair) {
    for (const std::int32_t cell : {pair.first, pair.second}) {
        const GridPoint p = pointOf(cell);
        tilesInRow_[static_cast<std::size_t>(p.y)] |= 1u << p.x;
        tilesInColumn_[static_cast<std::size_t>(p.x)] |= 1u << p.y;
        key_ ^= kCellKeys[static_cast<std::size_t>(cell)];
    }
    const std::size_t type = typeOf_[static_cast<std::size_t>(pair.first)];
    if (left_[type] < 2) ++typesWithPairs_;
    left_[type] = static_cast<std::int16_t>(left_[type] + 2);
}

void ClearingSearch::undoTo(std::size_t orderSize) {
    while (order_->size() > orderSize) {
        putBack(order_->back());
        order_->pop_back();
    }
}

bool ClearingSearch::descend() {
    if (nodes_ >= attemptEnd_) {
        cutShort_ = true;
        return false;
    }
    ++nodes_;
    if (knownDead(key_)) return false;
    const std::uint64_t keyBefore = key_;
    const std::size_t orderMark = order_->size();
    const std::size_t movesMark = moves_.size();
    takeWholeTypesAndGatherMoves(movesMark);
    if (typesWithPairs_ == 0) return true;
    if (key_ != keyBefore && knownDead(key_)) moves_.resize(movesMark);
    for (std::size_t m = movesMark; m < moves_.size(); ++m) {
        const CellPair move = moves_[m].pair;
        remove(move);
        order_->push_back(move);
        if (descend()) return true;
        order_->pop_back();
        putBack(move);
        if (cutShort_) break;
    }
    moves_.resize(movesMark);
    if (!cutShort_) {
        rememberDead(key_);
        rememberDead(keyBefore);
    }
    undoTo(orderMark);
    return false;
}

// Takes off, type by type, every type whose tiles can all go now by removals
// of that type alone, until no such type is left; the last round, which took
// nothing, leaves every removal open in the position reached on moves_, best
// first. Types of more than six tiles are left to the branching: trying every
// order of theirs costs more than it saves.
void ClearingSearch::takeWholeTypesAndGatherMoves(std::size_t from) {
    for (bool took = true; took;) {
        took = false;
        moves_.resize(from);
        for (std::int32_t type = 1; type <= typeCount_; ++type) {
            const std::int16_t left = left_[static_cast<std::size_t>(type)];
            if (left < 2) continue;
            const std::size_t typeMoves = moves_.size();
            gatherMovesOfType(type);
            if (left <= 6 && left % 2 == 0 && clearTypeAloneStartingWith(type, typeMoves)) {
                moves_.resize(typeMoves);
                took = true;
            }
        }
    }
    for (std::size_t m = from; m < moves_.size(); ++m) moves_[m].rank = rank(moves_[m].pair);
    std::sort(moves_.begin() + static_cast<std::ptrdiff_t>(from), moves_.end(),
              [](const RankedMove& x, const RankedMove& y) {
                  if (x.rank != y.rank) return x.rank < y.rank;
                  return x.pair.first != y.pair.first ? x.pair.first < y.pair.first : x.pair.second < y.pair.second;
              });
}

template <typename Visit>
bool ClearingSearch::anyOpenPairOfType(std::int32_t type, Visit visit) const {
    const std::int32_t begin = typeStart_[static_cast<std::size_t>(type)];
    const std::int32_t end = typeStart_[static_cast<std::size_t>(type + 1)];
    for (std::int32_t i = begin; i < end; ++i) {
        const std::int16_t a = tilesByType_[static_cast<std::size_t>(i)];
        if (!occupied(a)) continue;
        for (std::int32_t j = i + 1; j < end; ++j) {
            const std::int16_t b = tilesByType_[static_cast<std::size_t>(j)];
            if (occupied(b) && joins(a, b) && visit(CellPair{a, b})) return true;
        }
    }
    return false;
}

void ClearingSearch::gatherMovesOfType(std::int32_t type) {
    anyOpenPairOfType(type, [this](CellPair pair) {
        moves_.push_back({pair, 0});
        return false;
    });
}

bool ClearingSearch::clearTypeAloneAfter(std::int32_t type, CellPair pair) {
    remove(pair);
    order_->push_back(pair);
    if (clearTypeAlone(type)) return true;
    order_->pop_back();
    putBack(pair);
    return false;
}

// The type's removals open now are moves_[first..]; tries each as the first
// of an order that clears the type.
bool ClearingSearch::clearTypeAloneStartingWith(std::int32_t type, std::size_t first) {
    for (std::size_t m = first; m < moves_.size(); ++m) {
        if (clearTypeAloneAfter(type, moves_[m].pair)) return true;
    }
    return false;
}

bool ClearingSearch::clearTypeAlone(std::int32_t type) {
    if (left_[static_cast<std::size_t>(type)] == 0) return true;
    return anyOpenPairOfType(type, [this, type](CellPair pair) { return clearTypeAloneAfter(type, pair); });
}

// Lower goes first. A removal only ever spoils its own type: it fixes which
// tiles of the type go together. Taking two of four tiles whose other two lie
// close by leaves a pair likely to open soon; taking two of six fixes less,
// so those wait. Later attempts add a little noise of their own to break ties
// and near ties otherwise.
std::int32_t ClearingSearch::rank(CellPair move) const {
    const bool fourLeft = left_[typeOf_[static_cast<std::size_t>(move.first)]] == 4;
    std::int32_t rank = 16 * (fourLeft ? distanceOfTheOtherTwo(move) : kRankOfMoreTiles);
    if (attempt_ > 0) {
        std::uint64_t z = kCellKeys[static_cast<std::size_t>(move.first)] ^
                          (kCellKeys[static_cast<std::size_t>(move.second)] >> 1) ^ (attempt_ * 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 31)) * 0xBF58476D1CE4E5B9ull;
        rank += static_cast<std::int32_t>((z >> 40) % kNoise);
    }
    return rank;
}

// The move's type has four tiles left: how far apart (in steps along rows
// and columns) the two it leaves are.
std::int32_t ClearingSearch::distanceOfTheOtherTwo(CellPair move) const {
    const std::size_t type = typeOf_[static_cast<std::size_t>(move.first)];
    GridPoint rest[2]{};
    std::size_t found = 0;
    for (std::int32_t i = typeStart_[type]; i < typeStart_[type + 1] && found < 2; ++i) {
        const std::int16_t c = tilesByType_[static_cast<std::size_t>(i)];
        if (c != move.first && c != move.second && occupied(c)) rest[found++] = pointOf(c);
    }
    return std::abs(rest[0].x - rest[1].x) + std::abs(rest[0].y - rest[1].y);
}

bool ClearingSearch::knownDead(std::uint64_t key) const {
    key |= 1;  // 0 marks a free slot
    const std::size_t mask = dead_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(key) & mask;; at = (at + 1) & mask) {
        if (dead_[at] == key) return true;
        if (dead_[at] == 0) return false;
    }
}

void ClearingSearch::rememberDead(std::uint64_t key) {
    // A full table only forgets: the search stays right, if slower.
    if (2 * usedDeadSlots_.size() >= dead_.size()) return;
    key |= 1;
    const std::size_t mask = dead_.size() - 1;
    std::size_t at = static_cast<std::size_t>(key) & mask;
    while (dead_[at] != 0) {
        if (dead_[at] == key) return;
        at = (at + 1) & mask;
    }
    dead_[at] = key;
    usedDeadSlots_.push_back(at);
}

}  // namespace pelmora
