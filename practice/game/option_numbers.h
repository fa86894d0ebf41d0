#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace practice {

struct OptionsError {
    std::string message;  // one line
};

template <typename Number>
std::optional<Number> parseNumber(std::string_view text, int base = 10) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A whole number from low to high for the option name, or the message that
// says what it wants.
std::optional<OptionsError> parseInRange(const std::string& name, const std::string& text, int low, int high, int& out);

// Each --freeze-after adds a click, each prop's -after a count of removed
// pairs (a lie's from 0); the same number given twice counts once.
std::optional<OptionsError> addOnce(const std::string& name, const std::string& text, int low, int high,
                                    std::vector<int>& out);

}  // namespace practice
