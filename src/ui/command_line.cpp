#include "ui/command_line.h"

#include <algorithm>

namespace pelmora {

namespace {

constexpr std::string_view kMillisecondsOption = "--milliseconds";
constexpr std::size_t kMostDigits = 9;  // 999 999 999 still fits an int32

}  // namespace

bool isMillisecondsText(std::string_view text) {
    return !text.empty() && text.size() <= kMostDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> startMillisecondsFrom(std::span<const std::string> arguments) {
    const auto option = std::find(arguments.rbegin(), arguments.rend(), kMillisecondsOption);
    if (option == arguments.rend() || option == arguments.rbegin()) return std::nullopt;
    const std::string& value = *std::prev(option);
    if (!isMillisecondsText(value)) return std::nullopt;
    return value;
}

}  // namespace pelmora
