#include "game/option_numbers.h"

#include <algorithm>

namespace practice {

std::optional<OptionsError> parseInRange(const std::string& name, const std::string& text, int low, int high,
                                         int& out) {
    const auto value = parseNumber<int>(text);
    if (!value || *value < low || *value > high)
        return OptionsError{name + " wants a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                            ", not \"" + text + "\""};
    out = *value;
    return std::nullopt;
}

std::optional<OptionsError> addOnce(const std::string& name, const std::string& text, int low, int high,
                                    std::vector<int>& out) {
    int number = 0;
    if (auto error = parseInRange(name, text, low, high, number)) return error;
    if (std::find(out.begin(), out.end(), number) == out.end()) out.push_back(number);
    return std::nullopt;
}

}  // namespace practice
