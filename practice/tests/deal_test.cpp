// Deals: clearable by replaying their placements backwards, deterministic,
// and made of the asked numbers of pairs and types.
#include <gtest/gtest.h>

#include <map>

#include "clears_backwards.h"
#include "game/deal.h"

namespace practice {
namespace {

// A failed ASSERT leaves only the helper, so the loop still tries the remaining seeds.
TEST(DealBoard, EveryDefaultDealClearsByReplayingItsPlacementsBackwards) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed)
        expectClearsBackwards(dealBoard(seed, 104, 35), "seed " + std::to_string(seed));
}

struct Size {
    int pairs;
    int types;
};

// GoogleTest finds this overload by the argument's type and prints a failing size with it in
// words.
void PrintTo(const Size& s, std::ostream* out) { *out << s.pairs << " pairs of " << s.types << " types"; }

class DealSizes : public ::testing::TestWithParam<Size> {};

TEST_P(DealSizes, HasThePairsAndSpreadsTheTypesEvenly) {
    const auto [pairs, types] = GetParam();
    // Includes both ends of the 64-bit seed range.
    for (std::uint64_t seed : {0ull, 3ull, 18446744073709551615ull}) {
        const Deal deal = dealBoard(seed, pairs, types);
        // The tile count checked next also shows that no two placements share a cell.
        ASSERT_EQ(deal.placed.size(), static_cast<std::size_t>(pairs));
        EXPECT_EQ(deal.grid.tileCount(), 2 * pairs);
        std::map<int, int> tilesOfType;
        forEachCell([&](Cell c) {
            if (!deal.grid.isEmpty(c)) ++tilesOfType[deal.grid.at(c)];
        });
        // With fewer pairs than types some types stay out: 5 pairs of 40 types use 5.
        EXPECT_EQ(tilesOfType.size(), static_cast<std::size_t>(std::min(pairs, types)));
        // For 104 pairs of 35 types, 104 / 35 is 2, so a type has 4 or 6 tiles. For 5 pairs of 40
        // the quotient is 0, and the types present have 2 tiles, as absent ones are not in the
        // map.
        for (const auto& [type, count] : tilesOfType) {
            EXPECT_GE(type, 1);
            EXPECT_LE(type, types);
            // Pairs go round the types in turn, so counts differ by one pair at most.
            EXPECT_TRUE(count == 2 * (pairs / types) || count == 2 * (pairs / types + 1))
                << "type " << type << ": " << count;
        }
        expectClearsBackwards(deal, "seed " + std::to_string(seed));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DealSizes,
                         ::testing::Values(Size{1, 1}, Size{1, 40}, Size{5, 40}, Size{104, 1}, Size{104, 35},
                                           Size{104, 40}, Size{57, 9}));

// The last check keeps the seed and changes only the number of types, which must alter the grid as
// well.
TEST(DealBoard, TheSameSeedGivesTheSameDealAndAnotherSeedAnother) {
    EXPECT_EQ(dealBoard(7, 104, 35).grid, dealBoard(7, 104, 35).grid);
    EXPECT_NE(dealBoard(7, 104, 35).grid, dealBoard(8, 104, 35).grid);
    EXPECT_NE(dealBoard(7, 104, 35).grid, dealBoard(7, 104, 34).grid);
}

}  // namespace
}  // namespace practice
