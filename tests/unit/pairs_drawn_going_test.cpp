// Which tiles drawn over are a pair going (the player's, drawn with its
// path) and not a selection, the pointer's light or a badge the deal carries.
#include "run/pairs_drawn_going.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

struct Drawn {
    GridPoint cell;
    bool cameInPlay;     // seen plain by the run before it was drawn over
    std::int64_t since;  // drawn over since, in us
};

struct GoingCase {
    const char* name;
    std::vector<Drawn> drawn;
    std::vector<GridPoint> going;  // the cells that are a pair going, in cell order
    bool twinOfFirstGoing;         // (1,1), just clicked and not marked, has a twin drawn going
};

void PrintTo(const GoingCase& c, std::ostream* os) { *os << c.name; }

class PairsDrawnGoing : public ::testing::TestWithParam<GoingCase> {};

// Type 3 at (1,1), (2,1) and (5,5): the first two join, (5,5) joins
// neither, walled in by type 4 on all sides.
Board board() {
    Board b;
    b.at({1, 1}).typeId = 3;
    b.at({2, 1}).typeId = 3;
    b.at({5, 5}).typeId = 3;
    for (GridPoint p : {GridPoint{4, 5}, GridPoint{6, 5}, GridPoint{5, 4}, GridPoint{5, 6}}) b.at(p).typeId = 4;
    return b;
}

constexpr std::int64_t kNow = 20'000'000;
constexpr std::int64_t kHold = 10'000'000;

TEST_P(PairsDrawnGoing, AreTwoTwinsDrawnOverSinceTheRunSawThemPlain) {
    const Board model = board();
    DrawnOverCells drawnOver;
    for (const Drawn& d : GetParam().drawn) drawnOver.mark(cellIndex(d.cell.x, d.cell.y), d.since, d.cameInPlay);
    std::vector<std::int32_t> expected;
    for (GridPoint p : GetParam().going) expected.push_back(cellIndex(p.x, p.y));
    EXPECT_EQ(pairsDrawnGoing(model, drawnOver, kNow, kHold), expected);
    EXPECT_EQ(hasTwinDrawnGoing(model, drawnOver, cellIndex(1, 1), kNow, kHold), GetParam().twinOfFirstGoing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairsDrawnGoing,
    ::testing::Values(
        GoingCase{"TwinsDrawnInPlay",
                  {{{1, 1}, true, kNow - 3'000'000}, {{2, 1}, true, kNow - 2'000'000}},
                  {{1, 1}, {2, 1}},
                  true},
        GoingCase{"OneTileSelected", {{{2, 1}, true, kNow - 100'000}}, {}, true},
        GoingCase{
            "BadgesTheDealCarries", {{{1, 1}, false, kNow - 100'000}, {{2, 1}, false, kNow - 100'000}}, {}, false},
        GoingCase{
            "TwinsTheRulesDoNotJoin", {{{1, 1}, true, kNow - 100'000}, {{5, 5}, true, kNow - 100'000}}, {}, false},
        GoingCase{"OtherTypes", {{{1, 1}, true, kNow - 100'000}, {{4, 5}, true, kNow - 100'000}}, {}, false},
        GoingCase{"DrawnLongerThanAnyRemoval",
                  {{{1, 1}, true, kNow - kHold - 1}, {{2, 1}, true, kNow - kHold - 1}},
                  {},
                  false}),
    [](const ::testing::TestParamInfo<GoingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelmora
