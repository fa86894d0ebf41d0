// Layout files: what is read, and the one-line errors for what is not.
#include <gtest/gtest.h>

#include "game/deal.h"
#include "game/layout.h"

namespace practice {
namespace {

using namespace std::string_literals;

// Every row ends in a newline, the last one too, so pieces can be joined with + to make a whole
// file.
std::string rows(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

// Nineteen zeros, one row of empty cells.
const std::string kEmptyRow = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

// A round trip: a dealt board written as text and read back must be equal in every cell.
TEST(ParseLayout, ReadsWhatFormatLayoutWrites) {
    const Grid dealt = dealBoard(7, 104, 40).grid;
    const auto parsed = parseLayout(formatLayout(dealt));
    // The message is evaluated only when the assertion fails. On success the variant holds a Grid,
    // and std::get<LayoutError> would throw.
    ASSERT_TRUE(std::holds_alternative<Grid>(parsed)) << std::get<LayoutError>(parsed).message;
    EXPECT_EQ(std::get<Grid>(parsed), dealt);
}

TEST(ParseLayout, PlacesNumbersByRowAndColumnAndAcceptsLooseSpacing) {
    // Leading spaces, a tab, doubled spaces and a CRLF ending must all be accepted. 7 and 40 stand
    // once in the first row and once in the last, so each type forms a pair and the parser's pair
    // check does not get in the way.
    std::string text = "  7\t0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  40 \r\n";
    text += rows(9, kEmptyRow);
    text += "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 7 40\r\n\n  \n";
    const auto parsed = parseLayout(text);
    ASSERT_TRUE(std::holds_alternative<Grid>(parsed)) << std::get<LayoutError>(parsed).message;
    const Grid& grid = std::get<Grid>(parsed);
    EXPECT_EQ(grid.at({1, 1}), 7);
    EXPECT_EQ(grid.at({19, 1}), 40);
    EXPECT_EQ(grid.at({18, 11}), 7);
    EXPECT_EQ(grid.at({19, 11}), 40);
    EXPECT_EQ(grid.tileCount(), 4);
}

TEST(ParseLayout, SkipsAUtf8ByteOrderMarkAtTheStart) {
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        // The literal is split after the mark because a hex escape takes in every hex digit that
        // follows: \xBF directly before 9 would be read as one longer escape.
        std::string text =
            "\xEF\xBB\xBF"
            "9 9 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0" +
            lineEnd;
        // Built by hand, since rows() ends its lines with a bare newline only.
        for (int i = 0; i < 10; ++i) text += kEmptyRow + lineEnd;
        const auto parsed = parseLayout(text);
        ASSERT_TRUE(std::holds_alternative<Grid>(parsed)) << std::get<LayoutError>(parsed).message;
        EXPECT_EQ(std::get<Grid>(parsed).at({1, 1}), 9);
        EXPECT_EQ(std::get<Grid>(parsed).tileCount(), 2);
    }
}

// name becomes part of the test's name through the generator at the end of the table, so it must
// be unique and made of letters and digits.
struct BadLayout {
    std::string name;
    std::string text;
    std::string message;
};

// Prints the name alone, as the text can hold NULs, control bytes and eleven long rows.
void PrintTo(const BadLayout& c, std::ostream* out) { *out << c.name; }

class ParseLayoutErrors : public ::testing::TestWithParam<BadLayout> {};

// The whole message is compared, so a changed wording, line number or escape fails here.
TEST_P(ParseLayoutErrors, NamesTheFault) {
    const auto parsed = parseLayout(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<LayoutError>(parsed));
    EXPECT_EQ(std::get<LayoutError>(parsed).message, GetParam().message);
}

// Each text is sound apart from its one fault, so that no other check answers first. ShortRow
// still has 4 + 1 + 6 = 11 lines, and TypeTooLarge has 41 twice so that it is not an unpaired
// type. The s suffix on the UTF-16 texts keeps their NULs, where a plain literal would end at the
// first. In LongWordIsCut a word of 101 characters is quoted by its first 40, with the dots after
// the closing quote.
INSTANTIATE_TEST_SUITE_P(
    Faults, ParseLayoutErrors,
    ::testing::Values(
        BadLayout{"Empty", "", "expected 11 lines, found 0"},
        BadLayout{"TenLines", rows(10, kEmptyRow), "expected 11 lines, found 10"},
        BadLayout{"TwelveLines", rows(12, kEmptyRow), "expected 11 lines, found 12"},
        BadLayout{"ShortRow", rows(4, kEmptyRow) + "0 0 0\n" + rows(6, kEmptyRow),
                  "line 5: expected 19 numbers, found 3"},
        BadLayout{"LongRow", kEmptyRow + " 0\n" + rows(10, kEmptyRow), "line 1: expected 19 numbers, found 20"},
        BadLayout{"NotANumber", rows(2, kEmptyRow) + "0 0 x 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n" + rows(8, kEmptyRow),
                  "line 3: \"x\" is not a number"},
        BadLayout{"NumberWithTail", rows(10, kEmptyRow) + "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3a\n",
                  "line 11: \"3a\" is not a number"},
        BadLayout{"Negative", "-1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n" + rows(10, kEmptyRow),
                  "line 1: type -1 is outside 0 to 40"},
        BadLayout{"TypeTooLarge", "41 41 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n" + rows(10, kEmptyRow),
                  "line 1: type 41 is outside 0 to 40"},
        BadLayout{"OnlyAByteOrderMark", "\xEF\xBB\xBF", "expected 11 lines, found 0"},
        BadLayout{"ByteOrderMarkNotAtTheStart", kEmptyRow + "\n\xEF\xBB\xBF" + kEmptyRow + "\n" + rows(9, kEmptyRow),
                  "line 2: \"\\xef\\xbb\\xbf0\" is not a number"},
        BadLayout{"Utf16",
                  "\xFF\xFE"
                  "0\0 \0"
                  "0\0"s,
                  "the file is UTF-16 (\"Unicode\"); save it as UTF-8 or ANSI"},
        BadLayout{"Utf16BigEndian",
                  "\xFE\xFF\0"
                  "0"s,
                  "the file is UTF-16 (\"Unicode\"); save it as UTF-8 or ANSI"},
        // Bytes from the file come out escaped: a NUL must not end the message.
        BadLayout{"NulByte",
                  rows(2, kEmptyRow) + "0 0 " + std::string(1, '\0') + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n" +
                      rows(8, kEmptyRow),
                  "line 3: \"\\x00\" is not a number"},
        BadLayout{"ControlAndHighBytes", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\x01\x7F\xFF\v\n" + rows(10, kEmptyRow),
                  "line 1: \"1\\x01\\x7f\\xff\\x0b\" is not a number"},
        BadLayout{"QuoteAndBackslash", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 a\"b\\\n" + rows(10, kEmptyRow),
                  "line 1: \"a\\\"b\\\\\" is not a number"},
        BadLayout{"ChineseDigit", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \xE4\xB8\x80\n" + rows(10, kEmptyRow),
                  "line 1: \"\\xe4\\xb8\\x80\" is not a number"},
        BadLayout{"LongWordIsCut",
                  "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 " + std::string(100, '7') + "x\n" + rows(10, kEmptyRow),
                  "line 1: \"" + std::string(40, '7') + "\"... is not a number"},
        BadLayout{"OddCount", "5 5 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n" + rows(10, kEmptyRow),
                  "type 5 appears 3 times; every type must come in pairs"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace practice
