#pragma once

// Boards that some order of removals clears, built backwards as the practice
// game deals them: each pair goes on two empty cells that the rules join on
// the board as it stands, so removing the pairs in reverse clears it.

#include <cstdint>
#include <random>
#include <vector>

#include "board/board.h"
#include "solver/connect.h"
#include "synthetic_capture.h"

namespace pelmora::testing {

inline CellLayout clearableLayout(std::uint32_t seed, std::int32_t pairs = 104, std::int32_t kinds = 35) {
    std::mt19937 random(seed);
    Board board;
    for (std::int32_t pair = 0; pair < pairs; ++pair) {
        const std::int32_t kind = 1 + pair % kinds;
        std::vector<std::int32_t> empty;
        for (std::int32_t i = 1; i <= kCellCount; ++i) {
            if (board.cell(i).typeId == 0) empty.push_back(i);
        }
        for (int attempt = 0; attempt < 400; ++attempt) {
            const std::int32_t a = empty[random() % empty.size()];
            const std::int32_t b = empty[random() % empty.size()];
            if (a == b) continue;
            board.cell(a).typeId = board.cell(b).typeId = kind;
            if (canConnect(board, pointOf(a), pointOf(b))) break;
            board.cell(a).typeId = board.cell(b).typeId = 0;
        }
    }
    CellLayout layout{};
    for (std::int32_t i = 1; i <= kCellCount; ++i) layout[static_cast<std::size_t>(i - 1)] = board.cell(i).typeId;
    return layout;
}

}  // namespace pelmora::testing
