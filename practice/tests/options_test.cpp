// Command-line options: the values they set and one clear message per fault.
#include <gtest/gtest.h>

#include "game/options.h"

namespace practice {
namespace {

// Feeds argument lists to parseOptions, which returns either the Options or an OptionsError, and
// compares the outcome field by field or word for word. Lists that should be accepted go through a
// helper that reports an unexpected error as a test failure and hands back default Options. Lists
// that should be refused go to parseOptions directly, and the whole message must match. The larger
// groups are tables of cases, whose fields start at the parser's own defaults, so that a case
// spells out what its arguments change.
Options parsed(const std::vector<std::string>& args) {
    auto result = parseOptions(args);
    // ADD_FAILURE notes the failure and goes on. The fatal forms, FAIL and ASSERT, return without
    // a value and so cannot be used in a function that returns Options.
    if (auto* error = std::get_if<OptionsError>(&result)) ADD_FAILURE() << error->message;
    // After an error the caller gets defaults, so its checks still run, and those for values that
    // differ from the defaults fail as well; the parser's message, noted above, tells the cause.
    return std::get_if<Options>(&result) ? std::get<Options>(result) : Options{};
}

// An empty list is valid and sets nothing, so these are the values a plain start uses. LooksCase
// and PropsCase repeat some of them as field defaults; a changed default has to be changed there
// too.
TEST(ParseOptions, DefaultsFitTheFullBoard) {
    const Options o = parsed({});
    // The seed is left unset rather than 0, because 0 is a seed the user may ask for.
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.pairs, 104);
    EXPECT_EQ(o.types, 35);
    EXPECT_EQ(o.position.x, 100);
    EXPECT_EQ(o.position.y, 80);
    // Several options share one check here and below; when it fails, it tells that one of them was
    // set but not which.
    EXPECT_FALSE(o.layoutPath || o.saveBmpPath || o.logPath);
    EXPECT_FALSE(o.printLayout || o.exitWhenCleared || o.border || o.help);
    EXPECT_FALSE(o.shuffleAfter || o.dropClick);
    EXPECT_EQ(o.removeDelayMs, 0);
    EXPECT_EQ(o.rounds, 1);
    EXPECT_EQ(o.interludeMs, 1500);
    EXPECT_EQ(o.selectLook, SelectLook::Gap);
    EXPECT_FALSE(o.hover);
    EXPECT_EQ(o.vanishFrames, 1);
    EXPECT_EQ(o.marks, 0);
    EXPECT_TRUE(o.freezeAfter.empty());
    // The length has a value although no freeze is asked for: lengths and counts are kept apart
    // from the clicks that set them off.
    EXPECT_EQ(o.freezeMs, 1000);
}

// The seed is the largest that 64 bits hold, 2 to the power 64 less 1; one more is refused among
// the faults below. The position starts with a minus sign and is still taken as the value of
// --pos, not as another option.
TEST(ParseOptions, TakesEveryOption) {
    const Options o =
        parsed({"--seed", "18446744073709551615", "--pairs", "1", "--types", "40", "--print-layout", "--save-bmp",
                "b.bmp", "--log", "游戏.log", "--exit-when-cleared", "--border", "--pos", "-5,1200"});
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.pairs, 1);
    EXPECT_EQ(o.types, 40);
    EXPECT_TRUE(o.printLayout && o.exitWhenCleared && o.border);
    EXPECT_EQ(o.saveBmpPath, "b.bmp");
    EXPECT_EQ(o.logPath, "游戏.log");
    EXPECT_EQ(o.position.x, -5);
    EXPECT_EQ(o.position.y, 1200);
    // Parsed in a list of its own, since --layout is refused together with --seed, --pairs or
    // --types.
    EXPECT_EQ(parsed({"--layout", "board.txt"}).layoutPath, "board.txt");
}

TEST(ParseOptions, TakesTheBoardOffsetUpToHalfAPitchEachWay) {
    EXPECT_EQ(parsed({}).boardOffset, (Point{0, 0}));
    // The two numbers differ in size and sign, and the next line turns the signs round, so a
    // swapped pair or a lost minus would show.
    EXPECT_EQ(parsed({"--board-offset", "-15,17"}).boardOffset, (Point{-15, 17}));
    EXPECT_EQ(parsed({"--board-offset", "15,-17"}).boardOffset, (Point{15, -17}));
    // An offset moves a board but does not choose one, so it goes with --layout.
    EXPECT_EQ(parsed({"--board-offset", "5,0", "--layout", "a.txt"}).boardOffset, (Point{5, 0}));
}

TEST(ParseOptions, TakesTheDisturbancesWithTheirLimits) {
    // The lowest values accepted. Counts start at 1, while a delay may be 0, which is also its
    // default.
    const Options low = parsed({"--shuffle-after", "1", "--drop-click", "1", "--remove-delay", "0"});
    EXPECT_EQ(low.shuffleAfter, 1);
    EXPECT_EQ(low.dropClick, 1);
    EXPECT_EQ(low.removeDelayMs, 0);
    // The highest values accepted, given with --layout to show that the disturbances do not depend
    // on a dealt board. A shuffle can wait for at most 104 pairs, as many as a full board holds;
    // 105 is refused below, and so is a delay of 10001.
    const Options high =
        parsed({"--shuffle-after", "104", "--drop-click", "1000000", "--remove-delay", "10000", "--layout", "a.txt"});
    EXPECT_EQ(high.shuffleAfter, 104);
    EXPECT_EQ(high.dropClick, 1000000);
    EXPECT_EQ(high.removeDelayMs, 10000);
}

TEST(ParseOptions, TakesRoundsAndTheInterludeWithTheirLimits) {
    const Options low = parsed({"--rounds", "1", "--interlude", "0"});
    EXPECT_EQ(low.rounds, 1);
    EXPECT_EQ(low.interludeMs, 0);
    // Several rounds may be asked for even when the first board comes from a file.
    const Options high = parsed({"--rounds", "1000", "--interlude", "60000", "--layout", "a.txt"});
    EXPECT_EQ(high.rounds, 1000);
    EXPECT_EQ(high.interludeMs, 60000);
    EXPECT_EQ(high.layoutPath, "a.txt");
}

// The looks and the freezes, each at its limits.
struct LooksCase {
    std::string name;
    std::vector<std::string> args;
    // The defaults are the parser's own, so a case can stop at the last field it changes. Values
    // are given by position: to expect 208 marks, a case must first write out the look, the hover
    // and the frames. Moving a field would shift the values of the cases, and between two
    // neighbouring ints the compiler would not notice.
    SelectLook selectLook = SelectLook::Gap;
    bool hover = false;
    int vanishFrames = 1;
    int marks = 0;
    // The clicks in the order first given, each once.
    std::vector<int> freezeAfter{};
    int freezeMs = 1000;
};

void PrintTo(const LooksCase& c, std::ostream* out) { *out << c.name; }

class ParseLooks : public ::testing::TestWithParam<LooksCase> {};

// All six fields are compared in each case, so an option that also changed a neighbour's value
// would be caught.
TEST_P(ParseLooks, SetWhatTheySay) {
    const LooksCase& want = GetParam();
    const Options o = parsed(want.args);
    EXPECT_EQ(o.selectLook, want.selectLook);
    EXPECT_EQ(o.hover, want.hover);
    EXPECT_EQ(o.vanishFrames, want.vanishFrames);
    EXPECT_EQ(o.marks, want.marks);
    EXPECT_EQ(o.freezeAfter, want.freezeAfter);
    EXPECT_EQ(o.freezeMs, want.freezeMs);
}

// A repeated --freeze-after adds to the list instead of replacing it. The list is neither sorted
// nor allowed to repeat: 7, 1, 7 gives {7, 1}. Both ends of a range are tried here, such as 1 and
// 30 frames or 0 and 208 marks, and the values just outside them are among the faults below.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseLooks,
    ::testing::Values(
        LooksCase{"SelectGap", {"--select-look", "gap"}},
        LooksCase{"SelectTile", {"--select-look", "tile"}, SelectLook::Tile},
        LooksCase{"Hover", {"--hover"}, SelectLook::Gap, true}, LooksCase{"VanishFramesLow", {"--vanish-frames", "1"}},
        LooksCase{"VanishFramesHigh", {"--vanish-frames", "30", "--remove-delay", "500"}, SelectLook::Gap, false, 30},
        LooksCase{"MarksNone", {"--marks", "0"}},
        LooksCase{"MarksEveryTile", {"--marks", "208"}, SelectLook::Gap, false, 1, 208},
        LooksCase{"OneFreeze", {"--freeze-after", "40"}, SelectLook::Gap, false, 1, 0, {40}},
        LooksCase{"FreezesRepeat",
                  {"--freeze-after", "40", "--freeze-after", "120", "--freeze-ms", "1000"},
                  SelectLook::Gap,
                  false,
                  1,
                  0,
                  {40, 120}},
        LooksCase{"TheSameFreezeTwiceIsOne",
                  {"--freeze-after", "7", "--freeze-after", "1", "--freeze-after", "7"},
                  SelectLook::Gap,
                  false,
                  1,
                  0,
                  {7, 1}},
        LooksCase{"FreezeLimits",
                  {"--freeze-after", "1", "--freeze-after", "1000000", "--freeze-ms", "0"},
                  SelectLook::Gap,
                  false,
                  1,
                  0,
                  {1, 1000000},
                  0},
        LooksCase{"FreezeLongest",
                  {"--freeze-ms", "120000", "--freeze-after", "3"},
                  SelectLook::Gap,
                  false,
                  1,
                  0,
                  {3},
                  120000},
        LooksCase{"AllTogether",
                  {"--select-look", "tile", "--hover", "--vanish-frames", "6", "--marks", "12", "--freeze-after", "2",
                   "--freeze-ms", "1500", "--layout", "a.txt"},
                  SelectLook::Tile,
                  true,
                  6,
                  12,
                  {2},
                  1500}),
    [](const auto& info) { return info.param.name; });

// The props: each -after may come several times, one length or count for all.
struct PropsCase {
    std::string name;
    std::vector<std::string> args;
    // Clicks in the order first given, as with the freezes; empty means that it never happens.
    std::vector<int> faceDownAfter{};
    // One length for all the clicks listed, wherever it stands among the arguments.
    int faceDownMs = 2000;
    std::vector<int> dimAfter{};
    int dimMs = 2000;
    // Must lie from 1 to 99: both 0 and 100 are refused.
    int dimPercent = 60;
    std::vector<int> addAfter{};
    // Pairs added each time, from 1 to 104.
    int addPairs = 1;
};

void PrintTo(const PropsCase& c, std::ostream* out) { *out << c.name; }

class ParseProps : public ::testing::TestWithParam<PropsCase> {};

// The three props have options of the same shape, so each case checks the fields of all three: a
// value stored under the wrong prop fails twice, where it is missing and where it should not be.
TEST_P(ParseProps, SetWhatTheySay) {
    const PropsCase& want = GetParam();
    const Options o = parsed(want.args);
    EXPECT_EQ(o.faceDownAfter, want.faceDownAfter);
    EXPECT_EQ(o.faceDownMs, want.faceDownMs);
    EXPECT_EQ(o.dimAfter, want.dimAfter);
    EXPECT_EQ(o.dimMs, want.dimMs);
    EXPECT_EQ(o.dimPercent, want.dimPercent);
    EXPECT_EQ(o.addAfter, want.addAfter);
    EXPECT_EQ(o.addPairs, want.addPairs);
}

// In FaceDownTwiceOneLength the length stands between the two counts and the result is still {30,
// 12} with 500 ms, so it belongs to no single count, and the counts stay unsorted. DimPercentHigh
// sets a strength and a length without any --dim-after, which is accepted. AllTogether gives each
// option a different number, so that mixed-up fields show; its freeze, rounds and layout only have
// to be accepted, as this test does not compare them.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseProps,
    ::testing::Values(PropsCase{"None", {}},
                      PropsCase{"FaceDown", {"--face-down-after", "30", "--face-down-ms", "6000"}, {30}, 6000},
                      PropsCase{"FaceDownTwiceOneLength",
                                {"--face-down-after", "30", "--face-down-ms", "500", "--face-down-after", "12"},
                                {30, 12},
                                500},
                      PropsCase{"FaceDownLimits",
                                {"--face-down-after", "1", "--face-down-after", "1000000", "--face-down-ms", "0"},
                                {1, 1000000},
                                0},
                      PropsCase{"TheSameCountTwiceIsOne", {"--dim-after", "8", "--dim-after", "8"}, {}, 2000, {8}},
                      PropsCase{"Dim",
                                {"--dim-after", "30", "--dim-ms", "120000", "--dim-percent", "1", "--dim-after", "200"},
                                {},
                                2000,
                                {30, 200},
                                120000,
                                1},
                      PropsCase{"DimPercentHigh", {"--dim-percent", "99", "--dim-ms", "0"}, {}, 2000, {}, 0, 99},
                      PropsCase{"Add", {"--add-after", "98", "--add-pairs", "8"}, {}, 2000, {}, 2000, 60, {98}, 8},
                      PropsCase{"AddLimits",
                                {"--add-pairs", "104", "--add-after", "1000000", "--add-after", "1"},
                                {},
                                2000,
                                {},
                                2000,
                                60,
                                {1000000, 1},
                                104},
                      PropsCase{"AllTogether",
                                {"--add-after",    "3",    "--dim-after",    "5",   "--face-down-after", "7",
                                 "--face-down-ms", "900",  "--dim-ms",       "800", "--dim-percent",     "45",
                                 "--add-pairs",    "2",    "--freeze-after", "4",   "--rounds",          "2",
                                 "--layout",       "a.txt"},
                                {7},
                                900,
                                {5},
                                800,
                                45,
                                {3},
                                2}),
    [](const auto& info) { return info.param.name; });

// Arguments that must be refused, with the message expected for them.
struct BadArgs {
    std::string name;
    std::vector<std::string> args;
    // Compared as a whole, so changing the wording or a limit in the parser means changing it here
    // too.
    std::string message;
};

void PrintTo(const BadArgs& c, std::ostream* out) { *out << c.name; }

class ParseOptionsErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(ParseOptionsErrors, GiveOneClearMessage) {
    // Called directly, because the helper at the top would count the expected error as a failure.
    const auto result = parseOptions(GetParam().args);
    // Has to stop the test: std::get below throws when the result holds Options instead.
    ASSERT_TRUE(std::holds_alternative<OptionsError>(result));
    EXPECT_EQ(std::get<OptionsError>(result).message, GetParam().message);
}

// Number faults quote the argument as it was typed and give the full range. Many cases lie one
// step past a limit, such as 105 pairs where 104 are allowed, or -35 where the offset may go to
// -34. A number must fill the whole argument, so "10x", "1.5" and "2s" are refused rather than cut
// short. One bad value is enough: "40" and then "x" for --freeze-after gives the error for "x" and
// no Options. An option needs a value when nothing follows it; --hover takes none, so the "1"
// after it is read as an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Faults, ParseOptionsErrors,
    ::testing::Values(
        BadArgs{"BoardOffsetPastAPitchAcross",
                {"--board-offset", "31,0"},
                "--board-offset wants DX,DY with DX from -30 to 30 and DY from -34 to 34, not \"31,0\""},
        BadArgs{"BoardOffsetPastAPitchUp",
                {"--board-offset", "0,-35"},
                "--board-offset wants DX,DY with DX from -30 to 30 and DY from -34 to 34, not \"0,-35\""},
        BadArgs{"BoardOffsetOneNumber",
                {"--board-offset", "5"},
                "--board-offset wants DX,DY with DX from -30 to 30 and DY from -34 to 34, not \"5\""},
        BadArgs{"UnknownOption", {"--sede", "1"}, "unknown option \"--sede\" (try --help)"},
        BadArgs{"BareWord", {"7"}, "unknown option \"7\" (try --help)"},
        BadArgs{"MissingValue", {"--pairs"}, "--pairs needs a value"},
        BadArgs{"SeedNotANumber",
                {"--seed", "abc"},
                "--seed wants a whole number from 0 to 18446744073709551615, not \"abc\""},
        BadArgs{
            "SeedNegative", {"--seed", "-1"}, "--seed wants a whole number from 0 to 18446744073709551615, not \"-1\""},
        BadArgs{"SeedTooLarge",
                {"--seed", "18446744073709551616"},
                "--seed wants a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
        BadArgs{"PairsZero", {"--pairs", "0"}, "--pairs wants a whole number from 1 to 104, not \"0\""},
        BadArgs{"PairsTooMany", {"--pairs", "105"}, "--pairs wants a whole number from 1 to 104, not \"105\""},
        BadArgs{"PairsWithTail", {"--pairs", "10x"}, "--pairs wants a whole number from 1 to 104, not \"10x\""},
        BadArgs{"TypesTooMany", {"--types", "41"}, "--types wants a whole number from 1 to 40, not \"41\""},
        BadArgs{"PosWithoutComma", {"--pos", "100"}, "--pos wants X,Y in whole screen pixels, not \"100\""},
        BadArgs{"PosHalf", {"--pos", "100,"}, "--pos wants X,Y in whole screen pixels, not \"100,\""},
        BadArgs{"ShuffleAfterZero",
                {"--shuffle-after", "0"},
                "--shuffle-after wants a whole number from 1 to 104, not \"0\""},
        BadArgs{"ShuffleAfterTooMany",
                {"--shuffle-after", "105"},
                "--shuffle-after wants a whole number from 1 to 104, not \"105\""},
        BadArgs{
            "DropClickZero", {"--drop-click", "0"}, "--drop-click wants a whole number from 1 to 1000000, not \"0\""},
        BadArgs{"DropClickNotANumber",
                {"--drop-click", "first"},
                "--drop-click wants a whole number from 1 to 1000000, not \"first\""},
        BadArgs{"RemoveDelayNegative",
                {"--remove-delay", "-5"},
                "--remove-delay wants a whole number from 0 to 10000, not \"-5\""},
        BadArgs{"RemoveDelayTooLong",
                {"--remove-delay", "10001"},
                "--remove-delay wants a whole number from 0 to 10000, not \"10001\""},
        BadArgs{"RemoveDelayMissing", {"--remove-delay"}, "--remove-delay needs a value"},
        BadArgs{"RoundsZero", {"--rounds", "0"}, "--rounds wants a whole number from 1 to 1000, not \"0\""},
        BadArgs{"RoundsTooMany", {"--rounds", "1001"}, "--rounds wants a whole number from 1 to 1000, not \"1001\""},
        BadArgs{"RoundsNotANumber", {"--rounds", "two"}, "--rounds wants a whole number from 1 to 1000, not \"two\""},
        BadArgs{"RoundsMissing", {"--seed", "3", "--rounds"}, "--rounds needs a value"},
        BadArgs{
            "InterludeNegative", {"--interlude", "-1"}, "--interlude wants a whole number from 0 to 60000, not \"-1\""},
        BadArgs{"InterludeTooLong",
                {"--interlude", "60001"},
                "--interlude wants a whole number from 0 to 60000, not \"60001\""},
        BadArgs{"InterludeInSeconds",
                {"--interlude", "1.5"},
                "--interlude wants a whole number from 0 to 60000, not \"1.5\""},
        BadArgs{"SelectLookUnknown", {"--select-look", "frame"}, "--select-look wants gap or tile, not \"frame\""},
        BadArgs{"SelectLookCapital", {"--select-look", "Tile"}, "--select-look wants gap or tile, not \"Tile\""},
        BadArgs{"SelectLookMissing", {"--select-look"}, "--select-look needs a value"},
        BadArgs{"HoverTakesNoValue", {"--hover", "1"}, "unknown option \"1\" (try --help)"},
        BadArgs{"VanishFramesZero",
                {"--vanish-frames", "0"},
                "--vanish-frames wants a whole number from 1 to 30, not \"0\""},
        BadArgs{"VanishFramesTooMany",
                {"--vanish-frames", "31"},
                "--vanish-frames wants a whole number from 1 to 30, not \"31\""},
        BadArgs{"MarksNegative", {"--marks", "-1"}, "--marks wants a whole number from 0 to 208, not \"-1\""},
        BadArgs{"MarksTooMany", {"--marks", "209"}, "--marks wants a whole number from 0 to 208, not \"209\""},
        BadArgs{"FreezeAfterZero",
                {"--freeze-after", "0"},
                "--freeze-after wants a whole number from 1 to 1000000, not \"0\""},
        BadArgs{"FreezeAfterNotANumber",
                {"--freeze-after", "40", "--freeze-after", "x"},
                "--freeze-after wants a whole number from 1 to 1000000, not \"x\""},
        BadArgs{
            "FreezeMsNegative", {"--freeze-ms", "-1"}, "--freeze-ms wants a whole number from 0 to 120000, not \"-1\""},
        BadArgs{"FreezeMsTooLong",
                {"--freeze-ms", "120001"},
                "--freeze-ms wants a whole number from 0 to 120000, not \"120001\""},
        BadArgs{"FreezeMsMissing", {"--freeze-after", "3", "--freeze-ms"}, "--freeze-ms needs a value"},
        BadArgs{"FaceDownAfterZero",
                {"--face-down-after", "0"},
                "--face-down-after wants a whole number from 1 to 1000000, not \"0\""},
        BadArgs{"FaceDownMsTooLong",
                {"--face-down-ms", "120001"},
                "--face-down-ms wants a whole number from 0 to 120000, not \"120001\""},
        BadArgs{"FaceDownMsInSeconds",
                {"--face-down-ms", "2s"},
                "--face-down-ms wants a whole number from 0 to 120000, not \"2s\""},
        BadArgs{"DimAfterNotANumber",
                {"--dim-after", "30", "--dim-after", "x"},
                "--dim-after wants a whole number from 1 to 1000000, not \"x\""},
        BadArgs{"DimMsNegative", {"--dim-ms", "-1"}, "--dim-ms wants a whole number from 0 to 120000, not \"-1\""},
        BadArgs{"DimPercentZero", {"--dim-percent", "0"}, "--dim-percent wants a whole number from 1 to 99, not \"0\""},
        BadArgs{
            "DimPercentFull", {"--dim-percent", "100"}, "--dim-percent wants a whole number from 1 to 99, not \"100\""},
        BadArgs{"AddAfterMissing", {"--add-after"}, "--add-after needs a value"},
        BadArgs{"AddPairsZero", {"--add-pairs", "0"}, "--add-pairs wants a whole number from 1 to 104, not \"0\""},
        BadArgs{
            "AddPairsTooMany", {"--add-pairs", "105"}, "--add-pairs wants a whole number from 1 to 104, not \"105\""},
        BadArgs{"LayoutWithSeed",
                {"--layout", "a.txt", "--seed", "3"},
                "--layout cannot be combined with --seed, --pairs or --types"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace practice
