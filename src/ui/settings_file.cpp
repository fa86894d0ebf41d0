#include "ui/settings_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "ui/speed_text.h"

namespace pelmora {

namespace {

// Compared through sameName, so the "[Pelmora]" that formatSettings writes matches this lower-case
// spelling.
constexpr std::string_view kSection = "pelmora";
// Far beyond any desktop, yet well inside an int32: a place outside it is
// noise, not a monitor's corner.
constexpr std::int32_t kFarthestPlace = 1000000;

// '\n' is missing because parseSettings splits lines on it; '\r' is here so that trimming also
// takes off the rest of a CRLF line end.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// INI names ignore case, as Windows' own profile functions do.
bool sameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts keep bytes above 0x7F from reaching std::tolower as negative values, which it does
    // not allow.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Appends one code point as one to four bytes. U+FF26, for example, takes the three-byte branch
// and gives EF BC A6.
void appendUtf8(std::string& text, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// UTF-16 as UTF-8, so that a value the player wrote in Notepad (a hot key
// name in full-width letters) is kept and shown as written. A lone
// surrogate becomes U+FFFD, which no valid value holds.
std::string utf16AsUtf8(std::string_view bytes, bool bigEndian) {
    std::string text;
    text.reserve(bytes.size() / 2);
    const auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8u) | second : (second << 8u) | first;
    };
    // Stopping at i + 1 drops an odd last byte instead of reading past the end.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t unit = unitAt(i);
        // A high surrogate counts as half of a pair only if four bytes remain, which is checked
        // before unitAt(i + 2) reads them. D83D followed by DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size() && unitAt(i + 2) >= 0xDC00 &&
            unitAt(i + 2) < 0xE000) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            // Skips the low half just used; otherwise the next round would take it for a lone
            // surrogate.
            i += 2;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            unit = 0xFFFD;
        }
        appendUtf8(text, unit);
    }
    return text;
}

// Notepad writes UTF-16 with a byte order mark; one without is told by the
// zero high byte of its first (ASCII) character.
std::string asUtf8(std::string_view bytes) {
    // Read as unsigned, since a signed char would never equal 0xEF or 0xFF.
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return std::string(bytes.substr(3));
    if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) return utf16AsUtf8(bytes.substr(2), false);
    if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) return utf16AsUtf8(bytes.substr(2), true);
    // Without a mark, the first two bytes decide: 5B 00 is '[' in little-endian order, 00 5B the
    // same in big-endian.
    if (bytes.size() >= 2 && at(0) != 0 && at(1) == 0) return utf16AsUtf8(bytes, false);
    if (bytes.size() >= 2 && at(0) == 0 && at(1) != 0) return utf16AsUtf8(bytes, true);
    return std::string(bytes);
}

// A whole number in decimal, an optional minus sign and digits, nothing else.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    // Twelve characters fit easily in an int64, so the from_chars call below cannot overflow.
    // Longer texts are refused even if they are only leading zeros.
    if (text.empty() || text.size() > 12) return std::nullopt;
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    // A lone "-" leaves no digits and is refused here, as is "+5". Past this check from_chars has
    // nothing to fail on, which is why its result is not looked at.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The range is checked on the 64-bit value, before the cast could cut it short: "-1920" is a
// place, "1000001" is none.
std::optional<std::int32_t> validPlace(std::string_view text) {
    const auto value = wholeNumber(text);
    if (!value || *value < -kFarthestPlace || *value > kFarthestPlace) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<bool> validSwitch(std::string_view text) {
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

// The window place as it is read key by key: one half is no place.
struct PlaceParts {
    std::optional<std::int32_t> left;
    std::optional<std::int32_t> top;
};

void readKey(std::string_view key, std::string_view value, PlayerSettings& settings, PlaceParts& place) {
    if (sameName(key, "milliseconds")) {
        if (const auto valid = validMilliseconds(value)) settings.milliseconds = valid;
    } else if (sameName(key, "stopWhenDone")) {
        if (const auto valid = validSwitch(value)) settings.stopWhenDone = valid;
    } else if (sameName(key, "windowLeft")) {
        if (const auto valid = validPlace(value)) place.left = valid;
    } else if (sameName(key, "windowTop")) {
        if (const auto valid = validPlace(value)) place.top = valid;
    } else if (sameName(key, "hotkey")) {
        settings.hotKey = usableHotKey(value);
        settings.unusableHotKey = settings.hotKey ? std::nullopt : std::optional<std::string>(value);
    } else if (sameName(key, "hint")) {
        if (const auto valid = validSwitch(value)) settings.hint = valid;
    } else if (sameName(key, "recordings")) {
        if (const auto valid = validSwitch(value)) settings.recordings = valid;
    }
}

}  // namespace

std::optional<std::int32_t> validMilliseconds(std::string_view text) {
    // The very rule F4 reads the box by: a speed that plays is a speed that
    // is kept, however it was typed.
    return speedMillisecondsFromText(trimmed(text));
}

PlayerSettings parseSettings(std::string_view fileBytes) {
    // The lines, keys and values below are views into this string, so it has to live until the
    // loop is done.
    const std::string text = asUtf8(fileBytes);
    PlayerSettings settings;
    PlaceParts place;
    bool inSection = false;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        const std::string_view line = trimmed(std::string_view(text).substr(lineStart, lineEnd - lineStart));
        // After a last line without '\n' this lies past the end of the text, which ends the loop.
        lineStart = lineEnd + 1;
        // Only whole lines can be comments: "hint=1 ; note" has the value "1 ; note", which
        // validSwitch refuses.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // The test for ']' must come first: for a lone "[" the length size() - 2 would wrap
            // around. A header of another name, or one without its bracket, closes the section
            // until a matching header opens it again.
            inSection = line.back() == ']' && sameName(trimmed(line.substr(1, line.size() - 2)), kSection);
            continue;
        }
        // The first '=' splits the line, so a value may itself contain one.
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) continue;
        readKey(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)), settings, place);
    }
    // The halves are joined only after the last line, since the two keys may come in either order.
    if (place.left && place.top) settings.windowPlace = WindowPlace{*place.left, *place.top};
    return settings;
}

std::string formatSettings(const PlayerSettings& settings) {
    std::string text = "[Pelmora]\r\n";
    if (settings.milliseconds) text += "milliseconds=" + std::to_string(*settings.milliseconds) + "\r\n";
    if (settings.stopWhenDone) text += std::string("stopWhenDone=") + (*settings.stopWhenDone ? "1" : "0") + "\r\n";
    if (settings.windowPlace) {
        text += "windowLeft=" + std::to_string(settings.windowPlace->left) + "\r\n";
        text += "windowTop=" + std::to_string(settings.windowPlace->top) + "\r\n";
    }
    if (settings.hotKey) text += "hotkey=" + hotKeyName(*settings.hotKey) + "\r\n";
    if (settings.unusableHotKey) text += "hotkey=" + *settings.unusableHotKey + "\r\n";
    if (settings.hint) text += std::string("hint=") + (*settings.hint ? "1" : "0") + "\r\n";
    if (settings.recordings) text += std::string("recordings=") + (*settings.recordings ? "1" : "0") + "\r\n";
    return text;
}

PlayerSettings mergeSettings(PlayerSettings older, const PlayerSettings& newer) {
    if (newer.milliseconds) older.milliseconds = newer.milliseconds;
    if (newer.stopWhenDone) older.stopWhenDone = newer.stopWhenDone;
    if (newer.windowPlace) older.windowPlace = newer.windowPlace;
    // One hotkey line: a key chosen replaces the line the player wrote.
    if (newer.hotKey || newer.unusableHotKey) {
        older.hotKey = newer.hotKey;
        older.unusableHotKey = newer.unusableHotKey;
    }
    if (newer.hint) older.hint = newer.hint;
    if (newer.recordings) older.recordings = newer.recordings;
    return older;
}

}  // namespace pelmora
