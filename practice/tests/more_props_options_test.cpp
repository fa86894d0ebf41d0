// The options of the mirror, the bomb, the fog and the wash: the values they
// set, with the other options and rounds, and one clear message per fault.
#include <gtest/gtest.h>

#include "game/options.h"

namespace practice {
namespace {

Options parsed(const std::vector<std::string>& args) {
    auto result = parseOptions(args);
    if (auto* error = std::get_if<OptionsError>(&result)) ADD_FAILURE() << error->message;
    return std::get_if<Options>(&result) ? std::get<Options>(result) : Options{};
}

TEST(ParseMoreProps, DefaultsAreNoPropsAndTheirUsualLooks) {
    const MoreProps p = parsed({}).more;
    EXPECT_TRUE(p.mirrorAfter.empty() && p.bombAfter.empty() && p.fogAfter.empty() && p.tintAfter.empty());
    EXPECT_EQ(p.mirrorMs, 2000);
    EXPECT_EQ(p.bombPick, BombPick::Any);
    EXPECT_EQ(p.fogMs, 2000);
    EXPECT_EQ(p.fogPercent, 30);
    EXPECT_EQ(p.fogPart, FogPart::Left);
    EXPECT_EQ(p.tintMs, 2000);
    EXPECT_EQ(p.tintPercent, 40);
    EXPECT_EQ(p.tintColour, 0x00FF0000u);
}

// Each -after may come several times (the same number once), one length for all.
TEST(ParseMoreProps, TakeEveryValueWithTheOtherOptions) {
    const Options o = parsed({"--mirror-after", "40",      "--mirror-ms",    "400",    "--mirror-after",    "80",
                              "--mirror-after", "40",      "--bomb-after",   "30",     "--bomb-pick",       "selected",
                              "--bomb-after",   "1000000", "--fog-after",    "1",      "--fog-ms",          "120000",
                              "--fog-percent",  "1",       "--fog-part",     "bottom", "--tint-after",      "30",
                              "--tint-ms",      "0",       "--tint-percent", "99",     "--tint-colour",     "00ff7F",
                              "--rounds",       "3",       "--dim-after",    "30",     "--face-down-after", "30",
                              "--add-after",    "30",      "--remove-delay", "400",    "--layout",          "a.txt"});
    const MoreProps& p = o.more;
    EXPECT_EQ(p.mirrorAfter, (std::vector<int>{40, 80}));
    EXPECT_EQ(p.mirrorMs, 400);
    EXPECT_EQ(p.bombAfter, (std::vector<int>{30, 1000000}));
    EXPECT_EQ(p.bombPick, BombPick::Selected);
    EXPECT_EQ(p.fogAfter, (std::vector<int>{1}));
    EXPECT_EQ(p.fogMs, 120000);
    EXPECT_EQ(p.fogPercent, 1);
    EXPECT_EQ(p.fogPart, FogPart::Bottom);
    EXPECT_EQ(p.tintAfter, (std::vector<int>{30}));
    EXPECT_EQ(p.tintMs, 0);
    EXPECT_EQ(p.tintPercent, 99);
    EXPECT_EQ(p.tintColour, 0x0000FF7Fu);
    EXPECT_EQ(o.rounds, 3);
    EXPECT_EQ(o.dimAfter, (std::vector<int>{30}));
    EXPECT_EQ(o.faceDownAfter, (std::vector<int>{30}));
    EXPECT_EQ(o.addAfter, (std::vector<int>{30}));
    EXPECT_EQ(o.removeDelayMs, 400);
    EXPECT_EQ(o.layoutPath, "a.txt");
}

TEST(ParseMoreProps, NameEachPartAndPick) {
    for (auto [name, part] : {std::pair{"left", FogPart::Left},
                              {"right", FogPart::Right},
                              {"top", FogPart::Top},
                              {"bottom", FogPart::Bottom}})
        EXPECT_EQ(parsed({"--fog-part", name}).more.fogPart, part) << name;
    EXPECT_EQ(parsed({"--bomb-pick", "any"}).more.bombPick, BombPick::Any);
}

struct BadArgs {
    std::string name;
    std::vector<std::string> args;
    std::string message;
};

void PrintTo(const BadArgs& c, std::ostream* out) { *out << c.name; }

class ParseMorePropsErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(ParseMorePropsErrors, GiveOneClearMessage) {
    const auto result = parseOptions(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<OptionsError>(result));
    EXPECT_EQ(std::get<OptionsError>(result).message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ParseMorePropsErrors,
    ::testing::Values(
        BadArgs{"MirrorAfterZero",
                {"--mirror-after", "0"},
                "--mirror-after wants a whole number from 1 to 1000000, not \"0\""},
        BadArgs{"MirrorMsTooLong",
                {"--mirror-ms", "120001"},
                "--mirror-ms wants a whole number from 0 to 120000, not \"120001\""},
        BadArgs{"MirrorMsMissing", {"--mirror-after", "3", "--mirror-ms"}, "--mirror-ms needs a value"},
        BadArgs{"BombAfterNotANumber",
                {"--bomb-after", "30", "--bomb-after", "x"},
                "--bomb-after wants a whole number from 1 to 1000000, not \"x\""},
        BadArgs{"BombPickUnknown", {"--bomb-pick", "random"}, "--bomb-pick wants any or selected, not \"random\""},
        BadArgs{"BombPickCapital", {"--bomb-pick", "Selected"}, "--bomb-pick wants any or selected, not \"Selected\""},
        BadArgs{"BombPickMissing", {"--bomb-pick"}, "--bomb-pick needs a value"},
        BadArgs{"FogPercentZero", {"--fog-percent", "0"}, "--fog-percent wants a whole number from 1 to 99, not \"0\""},
        BadArgs{
            "FogPercentFull", {"--fog-percent", "100"}, "--fog-percent wants a whole number from 1 to 99, not \"100\""},
        BadArgs{"FogMsNegative", {"--fog-ms", "-1"}, "--fog-ms wants a whole number from 0 to 120000, not \"-1\""},
        BadArgs{
            "FogPartUnknown", {"--fog-part", "middle"}, "--fog-part wants left, right, top or bottom, not \"middle\""},
        BadArgs{"TintPercentFull",
                {"--tint-percent", "100"},
                "--tint-percent wants a whole number from 1 to 99, not \"100\""},
        BadArgs{"TintMsInSeconds", {"--tint-ms", "3s"}, "--tint-ms wants a whole number from 0 to 120000, not \"3s\""},
        BadArgs{
            "TintColourShort", {"--tint-colour", "FF00"}, "--tint-colour wants six hex digits RRGGBB, not \"FF00\""},
        BadArgs{"TintColourHash",
                {"--tint-colour", "#FF0000"},
                "--tint-colour wants six hex digits RRGGBB, not \"#FF0000\""},
        BadArgs{"TintColourNotHex",
                {"--tint-colour", "GG0000"},
                "--tint-colour wants six hex digits RRGGBB, not \"GG0000\""},
        BadArgs{"TintColourSigned",
                {"--tint-colour", "-FFFFF"},
                "--tint-colour wants six hex digits RRGGBB, not \"-FFFFF\""},
        BadArgs{"TintAfterMissing", {"--tint-after"}, "--tint-after needs a value"},
        BadArgs{"UnknownStillUnknown", {"--mirror"}, "unknown option \"--mirror\" (try --help)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace practice
