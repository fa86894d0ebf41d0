#include "ui/speed_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/command_line.h"

namespace pelmora {
namespace {

constexpr std::nullopt_t kNoSpeed = std::nullopt;

// One text read by the three readers of a speed: the milliseconds box, the
// seconds box and the command line's "--milliseconds", which follows the
// milliseconds box and hands the speed on as plain digits.
struct SpeedTextCase {
    std::string text;
    std::optional<std::int32_t> asMilliseconds;
    std::optional<std::int32_t> asSeconds;  // in milliseconds
};

TEST(SpeedText, OnlyAWholeNumberThePlayerCanSeeIsASpeed) {
    const SpeedTextCase cases[] = {
        {"1", 1, 1000},
        {"250", 250, kNoSpeed},  // 250 s is over a minute
        {"1000", 1000, kNoSpeed},
        {"60", 60, 60000},              // the slowest speed in seconds
        {"60000", 60000, kNoSpeed},     // the slowest speed in milliseconds
        {"60001", kNoSpeed, kNoSpeed},  // one above
        {"61", 61, kNoSpeed},
        {"99999999999999999999", kNoSpeed, kNoSpeed},  // no wrap-around to a small number
        {"007", 7, 7000},
        {"  250\t", 250, kNoSpeed},  // blanks around the number
        {"\xE3\x80\x80"
         "5\xE3\x80\x80",
         5, 5000},                                                           // ideographic spaces around it
        {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93", 123, kNoSpeed},             // full-width "123"
        {"\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x90\xEF\xBC\x95", kNoSpeed, 50},  // full-width "0.05"
        {"0.05", kNoSpeed, 50},
        {"1.5", kNoSpeed, 1500},
        {".5", kNoSpeed, 500},
        {"2.", kNoSpeed, 2000},
        {"0.0504", kNoSpeed, 50},  // rounded to whole milliseconds
        {"0.0505", kNoSpeed, 51},  // half up
        {"0.0005", kNoSpeed, 1},
        {"0.0004", kNoSpeed, kNoSpeed},  // rounds to 0 ms
        {"60.0004", kNoSpeed, 60000},
        {"60.0005", kNoSpeed, kNoSpeed},
        {"1e3", kNoSpeed, kNoSpeed},  // no text after the digits is dropped
        {"12abc", kNoSpeed, kNoSpeed},
        {"0x10", kNoSpeed, kNoSpeed},
        {"-5", kNoSpeed, kNoSpeed},
        {"+5", kNoSpeed, kNoSpeed},
        {"1 2", kNoSpeed, kNoSpeed},
        {"1.2.3", kNoSpeed, kNoSpeed},
        {".", kNoSpeed, kNoSpeed},
        {"", kNoSpeed, kNoSpeed},
        {"   ", kNoSpeed, kNoSpeed},
        {"0", kNoSpeed, kNoSpeed},
        {"0.000", kNoSpeed, kNoSpeed},
        {"\xD9\xA5", kNoSpeed, kNoSpeed},  // an Arabic-Indic 5 is no digit here
        {"5\n", kNoSpeed, kNoSpeed},
    };
    for (const SpeedTextCase& c : cases) {
        const std::string shown = "\"" + c.text + "\"";
        EXPECT_EQ(speedMillisecondsFromText(c.text), c.asMilliseconds) << "milliseconds box " << shown;
        EXPECT_EQ(speedMillisecondsFromSecondsText(c.text), c.asSeconds) << "seconds box " << shown;
        const std::vector<std::string> arguments{"--milliseconds", c.text};
        const std::optional<std::string> expected =
            c.asMilliseconds ? std::optional<std::string>(std::to_string(*c.asMilliseconds)) : std::nullopt;
        EXPECT_EQ(startMillisecondsFrom(arguments), expected) << "command line " << shown;
    }
}

}  // namespace
}  // namespace pelmora
