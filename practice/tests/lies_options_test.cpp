// The lies' options: each -after from 0 and given several times, one length
// and count for all of a kind, with every other option; one clear message
// for each bad value.
#include <gtest/gtest.h>

#include "game/options.h"

namespace practice {
namespace {

struct LieArgs {
    std::string name;
    std::vector<std::string> args;
    LieOptions want;
};

void PrintTo(const LieArgs& c, std::ostream* out) { *out << c.name; }

LieOptions with(const std::function<void(LieOptions&)>& set) {
    LieOptions lies;
    set(lies);
    return lies;
}

class ParseLies : public ::testing::TestWithParam<LieArgs> {};

TEST_P(ParseLies, SetWhatTheySay) {
    const auto result = parseOptions(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<Options>(result)) << std::get<OptionsError>(result).message;
    const LieOptions& got = std::get<Options>(result).lies;
    const LieOptions& want = GetParam().want;
    EXPECT_EQ(got.blankAfter, want.blankAfter);
    EXPECT_EQ(got.blankMs, want.blankMs);
    EXPECT_EQ(got.hideAfter, want.hideAfter);
    EXPECT_EQ(got.hideTiles, want.hideTiles);
    EXPECT_EQ(got.hideMs, want.hideMs);
    EXPECT_EQ(got.ghostAfter, want.ghostAfter);
    EXPECT_EQ(got.ghostTiles, want.ghostTiles);
    EXPECT_EQ(got.ghostMs, want.ghostMs);
    EXPECT_EQ(got.staleAfter, want.staleAfter);
    EXPECT_EQ(got.staleMs, want.staleMs);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParseLies,
    ::testing::Values(
        LieArgs{"None", {}, {}}, LieArgs{"Blank", {"--blank-after", "80", "--blank-ms", "50"}, with([](LieOptions& l) {
                                             l.blankAfter = {80};
                                             l.blankMs = 50;
                                         })},
        LieArgs{"HideAtTheOpening",
                {"--hide-after", "0", "--hide-tiles", "4", "--hide-ms", "2500"},
                with([](LieOptions& l) {
                    l.hideAfter = {0};
                    l.hideTiles = 4;
                    l.hideMs = 2500;
                })},
        LieArgs{"GhostLimits",
                {"--ghost-after", "1000000", "--ghost-tiles", "209", "--ghost-ms", "120000", "--ghost-after", "0"},
                with([](LieOptions& l) {
                    l.ghostAfter = {1000000, 0};
                    l.ghostTiles = 209;
                    l.ghostMs = 120000;
                })},
        LieArgs{"StaleTwiceOneLength",
                {"--stale-after", "98", "--stale-ms", "0", "--stale-after", "3", "--stale-after", "98"},
                with([](LieOptions& l) {
                    l.staleAfter = {98, 3};
                    l.staleMs = 0;
                })},
        LieArgs{"EveryLieWithEveryOtherKind",
                {"--blank-after",
                 "2",
                 "--hide-after",
                 "3",
                 "--hide-tiles",
                 "1",
                 "--ghost-after",
                 "4",
                 "--stale-after",
                 "5",
                 "--rounds",
                 "3",
                 "--face-down-after",
                 "2",
                 "--dim-after",
                 "2",
                 "--add-after",
                 "2",
                 "--remove-delay",
                 "300",
                 "--freeze-after",
                 "9",
                 "--shuffle-after",
                 "2",
                 "--marks",
                 "5",
                 "--hover",
                 "--select-look",
                 "tile",
                 "--board-offset",
                 "3,-4",
                 "--pairs",
                 "100"},
                with([](LieOptions& l) {
                    l.blankAfter = {2};
                    l.hideAfter = {3};
                    l.hideTiles = 1;
                    l.ghostAfter = {4};
                    l.staleAfter = {5};
                })}),
    [](const auto& info) { return info.param.name; });

struct BadLie {
    std::string name;
    std::vector<std::string> args;
    std::string message;
};

void PrintTo(const BadLie& c, std::ostream* out) { *out << c.name; }

class ParseLiesErrors : public ::testing::TestWithParam<BadLie> {};

TEST_P(ParseLiesErrors, GiveOneClearMessage) {
    const auto result = parseOptions(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<OptionsError>(result));
    EXPECT_EQ(std::get<OptionsError>(result).message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ParseLiesErrors,
    ::testing::Values(
        BadLie{"BlankBeforeTheOpening",
               {"--blank-after", "-1"},
               "--blank-after wants a whole number from 0 to 1000000, not \"-1\""},
        BadLie{"BlankTooLong",
               {"--blank-ms", "120001"},
               "--blank-ms wants a whole number from 0 to 120000, not \"120001\""},
        BadLie{"HideNoTile", {"--hide-tiles", "0"}, "--hide-tiles wants a whole number from 1 to 209, not \"0\""},
        BadLie{"HideMoreThanTheBoard",
               {"--hide-tiles", "210"},
               "--hide-tiles wants a whole number from 1 to 209, not \"210\""},
        BadLie{"HideNegativeTime", {"--hide-ms", "-5"}, "--hide-ms wants a whole number from 0 to 120000, not \"-5\""},
        BadLie{"GhostNotANumber",
               {"--ghost-after", "x"},
               "--ghost-after wants a whole number from 0 to 1000000, not \"x\""},
        BadLie{"GhostTilesFraction",
               {"--ghost-tiles", "2.5"},
               "--ghost-tiles wants a whole number from 1 to 209, not \"2.5\""},
        BadLie{"GhostMsEmpty", {"--ghost-ms", ""}, "--ghost-ms wants a whole number from 0 to 120000, not \"\""},
        BadLie{"StaleTooLate",
               {"--stale-after", "1000001"},
               "--stale-after wants a whole number from 0 to 1000000, not \"1000001\""},
        BadLie{"StaleMsMissing", {"--stale-after", "3", "--stale-ms"}, "--stale-ms needs a value"},
        BadLie{"MisspeltLie", {"--blank-afer", "3"}, "unknown option \"--blank-afer\" (try --help)"}),
    [](const auto& info) { return info.param.name; });

TEST(LieUsage, NamesEveryLieOption) {
    for (const char* name : {"--blank-after", "--blank-ms", "--hide-after", "--hide-tiles", "--hide-ms",
                             "--ghost-after", "--ghost-tiles", "--ghost-ms", "--stale-after", "--stale-ms"})
        EXPECT_NE(std::string(usageText()).find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace practice
