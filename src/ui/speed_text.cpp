#include "ui/speed_text.h"

#include <string>

namespace pelmora {

namespace {

constexpr std::int32_t kMillisecondsPerSecond = 1000;

// The UTF-8 of U+FF10..U+FF19 (full-width 0..9) is EF BC 90..99, of U+FF0E
// (full-width full stop) EF BC 8E and of U+3000 (ideographic space) E3 80 80.
constexpr char kFullWidthLead1 = '\xEF';
constexpr char kFullWidthLead2 = '\xBC';
constexpr unsigned char kFullWidthZero = 0x90;
constexpr unsigned char kFullWidthStop = 0x8E;
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text with every full-width digit and full stop turned into its ASCII
// twin; any other character, ASCII or not, stays as it is and so spoils the
// number later.
std::string withAsciiDigits(std::string_view text) {
    std::string ascii;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 2 < text.size() && text[i] == kFullWidthLead1 && text[i + 1] == kFullWidthLead2) {
            const auto last = static_cast<unsigned char>(text[i + 2]);
            if (last >= kFullWidthZero && last <= kFullWidthZero + 9) {
                ascii += static_cast<char>('0' + (last - kFullWidthZero));
                i += 2;
                continue;
            }
            if (last == kFullWidthStop) {
                ascii += '.';
                i += 2;
                continue;
            }
        }
        ascii += text[i];
    }
    return ascii;
}

std::string_view trimmed(std::string_view text) {
    for (;;) {
        if (text.starts_with(' ') || text.starts_with('\t')) {
            text.remove_prefix(1);
        } else if (text.starts_with(kIdeographicSpace)) {
            text.remove_prefix(kIdeographicSpace.size());
        } else if (text.ends_with(' ') || text.ends_with('\t')) {
            text.remove_suffix(1);
        } else if (text.ends_with(kIdeographicSpace)) {
            text.remove_suffix(kIdeographicSpace.size());
        } else {
            return text;
        }
    }
}

// The value of a run of ASCII digits, stopping early once it is past any
// speed (so that twenty digits cannot overflow); nullopt for no digits or
// for anything else.
std::optional<std::int64_t> wholeNumber(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kSlowestMillisecondsPerPair) value = kSlowestMillisecondsPerPair + 1;
    }
    return value;
}

std::optional<std::int32_t> inSpeedRange(std::int64_t milliseconds) {
    if (milliseconds < 1 || milliseconds > kSlowestMillisecondsPerPair) return std::nullopt;
    return static_cast<std::int32_t>(milliseconds);
}

// The fraction's digits as whole milliseconds, rounded half up: "05" is 50,
// "0504" is 50, "0505" is 51.
std::optional<std::int64_t> fractionMilliseconds(std::string_view digits) {
    std::int64_t milliseconds = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (!isDigit(digits[i])) return std::nullopt;
        if (i < 3) milliseconds = milliseconds * 10 + (digits[i] - '0');
    }
    for (std::size_t i = digits.size(); i < 3; ++i) milliseconds *= 10;
    if (digits.size() > 3 && digits[3] >= '5') ++milliseconds;
    return milliseconds;
}

}  // namespace

std::optional<std::int32_t> speedMillisecondsFromText(std::string_view text) {
    const std::string ascii = withAsciiDigits(text);
    const std::optional<std::int64_t> value = wholeNumber(trimmed(ascii));
    return value ? inSpeedRange(*value) : std::nullopt;
}

std::optional<std::int32_t> speedMillisecondsFromSecondsText(std::string_view text) {
    const std::string ascii = withAsciiDigits(text);
    const std::string_view number = trimmed(ascii);
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : number.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;  // "" or a lone "."
    const std::optional<std::int64_t> seconds = whole.empty() ? std::optional<std::int64_t>(0) : wholeNumber(whole);
    const std::optional<std::int64_t> milliseconds = fractionMilliseconds(fraction);
    if (!seconds || !milliseconds) return std::nullopt;
    return inSpeedRange(*seconds * kMillisecondsPerSecond + *milliseconds);
}

}  // namespace pelmora
