#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pelmora {

// What the speed boxes accept as a speed: a whole number of milliseconds per
// pair that the player can see in the box, nothing read past a stray
// character. Blanks around the number are fine, and so are the full-width
// digits (and full stop) that a Chinese input method types; "1e3", "12abc",
// "0x10", "-5", "" and "0" are no speed.

// A minute per pair: slower than that no player means, and a mistyped extra
// digit must not leave the tool waiting for hours between pairs.
inline constexpr std::int32_t kSlowestMillisecondsPerPair = 60000;

// The milliseconds box: a whole number from 1 to kSlowestMillisecondsPerPair.
std::optional<std::int32_t> speedMillisecondsFromText(std::string_view text);

// The seconds box: a decimal number of seconds ("0.05", "1.5", "2", ".5"),
// rounded to whole milliseconds (half up), which must then lie in the same
// range as the milliseconds box's.
std::optional<std::int32_t> speedMillisecondsFromSecondsText(std::string_view text);

}  // namespace pelmora
