/*
 * Reads the start options from the arguments without changing them. An option with a value is
 * searched for from the back, so its last occurrence counts, and the argument right after it is
 * taken as the value. The hot key is looked up as a name first, then checked for use.
 */
#include "ui/command_line.h"

#include <algorithm>

#include "ui/speed_text.h"

namespace pelmora {

namespace {

constexpr std::string_view kMillisecondsOption = "--milliseconds";
constexpr std::string_view kHotKeyOption = "--hotkey";
constexpr std::size_t kMostDigits = 9;  // 999 999 999 still fits an int32

}  // namespace

bool isMillisecondsText(std::string_view text) {
    return !text.empty() && text.size() <= kMostDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> startMillisecondsFrom(std::span<const std::string> arguments) {
    const auto option = std::find(arguments.rbegin(), arguments.rend(), kMillisecondsOption);
    // In reverse order, rbegin is the last argument, so an option found there has no value;
    // "--milliseconds 500 --milliseconds" gives none, not 500. Otherwise std::prev steps to the
    // argument after the option.
    if (option == arguments.rend() || option == arguments.rbegin()) return std::nullopt;
    // The same rule as the box's, handed on as plain digits: the box and any
    // later restart then see exactly the speed that was read.
    const std::optional<std::int32_t> milliseconds = speedMillisecondsFromText(*std::prev(option));
    if (!milliseconds) return std::nullopt;
    return std::to_string(*milliseconds);
}

bool isRestart(std::span<const std::string> arguments) {
    return std::find(arguments.begin(), arguments.end(), kRestartedOption) != arguments.end();
}

std::optional<HotKey> startHotKeyFrom(std::span<const std::string> arguments) {
    const std::optional<std::string> name = startHotKeyNameFrom(arguments);
    // The "" of an option without a name matches no key, so it gives none too.
    return name ? usableHotKey(*name) : std::nullopt;
}

std::optional<std::string> startHotKeyNameFrom(std::span<const std::string> arguments) {
    const auto option = std::find(arguments.rbegin(), arguments.rend(), kHotKeyOption);
    if (option == arguments.rend()) return std::nullopt;
    if (option == arguments.rbegin()) return "";
    return *std::prev(option);
}

}  // namespace pelmora
