#include "ui/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace pelmora {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The parts of the leading number of a text, as positions into it.
struct LeadingNumber {
    bool negative = false;
    std::string_view integerDigits;  // may be empty (".5")
    std::string_view wholeNumber;    // digits, point and fraction: "12.50"
    bool found = false;              // at least one digit
};

LeadingNumber scanLeadingNumber(std::string_view text) {
    LeadingNumber number;
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    number.integerDigits = text.substr(start, i - start);
    std::size_t end = i;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < text.size() && isDigit(text[j])) ++j;
        if (j > i + 1 || !number.integerDigits.empty()) end = j;
    }
    number.wholeNumber = text.substr(start, end - start);
    number.found = end > start && number.wholeNumber != ".";
    return number;
}

bool hasNonZeroDigit(std::string_view digits) { return digits.find_first_not_of('0') != std::string_view::npos; }

}  // namespace

double textToNumber(std::string_view text) {
    const LeadingNumber number = scanLeadingNumber(text);
    if (!number.found) return 0.0;
    double magnitude = 0.0;
    const char* first = number.wholeNumber.data();
    const char* last = first + number.wholeNumber.size();
    const auto [end, error] = std::from_chars(first, last, magnitude, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too many digits before the point overflow; a long run of zeros after it underflows.
        magnitude = hasNonZeroDigit(number.integerDigits) ? std::numeric_limits<double>::max() : 0.0;
    }
    return number.negative ? -magnitude : magnitude;
}

std::int32_t textToWholeNumber(std::string_view text) {
    // Read the integer digits exactly rather than through a double, so that a
    // fraction like .9999999999999999999 never rounds up into the next number.
    const LeadingNumber number = scanLeadingNumber(text);
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::uint64_t magnitude = 0;
    const std::string_view digits = number.integerDigits;
    if (!digits.empty()) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        if (error == std::errc::result_out_of_range) magnitude = std::numeric_limits<std::uint64_t>::max();
    }
    if (number.negative) {
        return magnitude >= static_cast<std::uint64_t>(-kMin) ? static_cast<std::int32_t>(kMin)
                                                              : -static_cast<std::int32_t>(magnitude);
    }
    return magnitude >= static_cast<std::uint64_t>(kMax) ? static_cast<std::int32_t>(kMax)
                                                         : static_cast<std::int32_t>(magnitude);
}

std::string numberToText(double value) {
    if (std::isnan(value)) return "0";
    if (value == 0.0) return "0";  // also turns -0 into "0"
    // The fixed-notation digits of the largest double, or of the smallest
    // subnormal, fit in well under 400 characters.
    std::array<char, 512> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc{}) return "0";
    return std::string(buffer.data(), end);
}

}  // namespace pelmora
