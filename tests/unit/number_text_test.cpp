/*
 * Checks three conversions between text and numbers, two reading and one writing, against tables
 * of exact results. Reading takes the leading plain decimal, gives 0 where there is none and
 * clamps what is too large. Writing must give a text that reads back as the same double, which the
 * last test confirms by sending values through both directions.
 */
#include "ui/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace pelmora {
namespace {

struct TextToNumberCase {
    std::string text;
    double expected;
};

TEST(TextToNumber, ReadsTheLeadingDecimalNumber) {
    // 400 nines are beyond the largest double, about 1.8e308, and must give that maximum and not
    // infinity.
    const std::string manyDigits(400, '9');
    // This is 1e-401, too small for any double, so it reads as 0.
    const std::string tinyFraction = "0." + std::string(400, '0') + "1";
    const TextToNumberCase cases[] = {
        {"1000", 1000.0},
        {"0.25", 0.25},
        {"", 0.0},
        {"abc", 0.0},
        {"12abc", 12.0},
        {"  7", 7.0},
        {"-3.5", -3.5},
        {"+2", 2.0},
        {".5", 0.5},
        {"5.", 5.0},
        {".", 0.0},
        {"-", 0.0},
        {"1e3", 1.0},  // no exponent: plain decimals only
        {"1,5", 1.0},  // the decimal point is '.', whatever the locale
        {"0x10", 0.0},
        {manyDigits, std::numeric_limits<double>::max()},
        {"-" + manyDigits, -std::numeric_limits<double>::max()},
        {tinyFraction, 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(textToNumber(c.text), c.expected) << '"' << c.text << '"';
}

struct TextToWholeNumberCase {
    std::string text;
    std::int32_t expected;
};

TEST(TextToWholeNumber, TruncatesTowardZeroAndSaturates) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // The rows on either side of the limits show clamping: 2147483648 is one above kMax and stays
    // at kMax instead of wrapping round to kMin.
    const TextToWholeNumberCase cases[] = {
        {"250", 250},
        {"", 0},
        {"abc", 0},
        {" 42x", 42},
        {"12.9", 12},
        {"-12.9", -12},
        {"-0.5", 0},
        {"0.99999999999999999999", 0},  // would round up to 1 through a double
        {"2147483647", kMax},
        {"2147483648", kMax},
        {"99999999999999999999999999", kMax},
        {"-2147483648", kMin},
        {"-2147483649", kMin},
        {"-99999999999999999999999999", kMin},
        {"+7", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(textToWholeNumber(c.text), c.expected) << '"' << c.text << '"';
}

struct NumberToTextCase {
    double value;
    std::string expected;
};

TEST(NumberToText, WritesTheShortestPlainDecimal) {
    const NumberToTextCase cases[] = {
        {1.0, "1"},
        {0.001, "0.001"},
        {0.25, "0.25"},
        {1000.0, "1000"},
        {0.0, "0"},
        {-0.0, "0"},
        {-0.003, "-0.003"},
        {0.0127, "0.0127"},
        {1e21, "1000000000000000000000"},  // never an exponent
        {1e-7, "0.0000001"},
        {0.1 + 0.2, "0.30000000000000004"},  // shortest text that reads back exactly
    };
    for (const auto& c : cases) EXPECT_EQ(numberToText(c.value), c.expected) << c.value;
}

TEST(NumberToText, EverySecondsValueOfTheSliderReadsBackExactly) {
    // Covers 1001 values, from 0 to 1 second in steps of 0.001, compared without a tolerance;
    // ASSERT ends the loop at the first mismatch.
    for (int milliseconds = 0; milliseconds <= 1000; ++milliseconds) {
        const double seconds = milliseconds / 1000.0;
        ASSERT_EQ(textToNumber(numberToText(seconds)), seconds) << milliseconds;
    }
}

}  // namespace
}  // namespace pelmora
