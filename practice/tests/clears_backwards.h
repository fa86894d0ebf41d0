#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/deal.h"
#include "game/path.h"

namespace practice {

// Removes deal.placed in the reverse order, checking that each is a
// same-type pair that the inside-only rule joins at that moment, and that
// the board ends empty.
inline void expectClearsBackwards(const Deal& deal, const std::string& what) {
    Grid grid = deal.grid;
    for (auto pair = deal.placed.rbegin(); pair != deal.placed.rend(); ++pair) {
        ASSERT_FALSE(grid.isEmpty(pair->a)) << what;
        ASSERT_EQ(grid.at(pair->a), grid.at(pair->b)) << what;
        ASSERT_TRUE(canJoin(grid, pair->a, pair->b, Edge::Inside))
            << what << " pair (" << pair->a.x << "," << pair->a.y << ")-(" << pair->b.x << "," << pair->b.y << ")";
        grid.set(pair->a, 0);
        grid.set(pair->b, 0);
    }
    EXPECT_EQ(grid.tileCount(), 0) << what;
}

}  // namespace practice
