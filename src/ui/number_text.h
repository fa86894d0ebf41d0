#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

// The three conversions between the speed boxes' texts and numbers. They are
// locale-independent: the decimal point is always '.', whatever the system's
// regional settings say.

// Reads the leading decimal number of text: optional blanks, an optional sign,
// digits with an optional fraction ("12", "-3.5", ".25", "7abc" gives 7).
// Text that does not start with a number gives 0; a number too large for a
// double gives the largest double of its sign.
double textToNumber(std::string_view text);

// Reads the same leading number, drops its fraction (truncation toward zero)
// and saturates at the int32 range.
std::int32_t textToWholeNumber(std::string_view text);

// The shortest decimal text that reads back as value, without an exponent and
// without trailing zeros: 1 gives "1", 0.001 gives "0.001", 0.25 gives "0.25".
std::string numberToText(double value);

}  // namespace pelmora
