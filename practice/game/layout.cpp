/*
 * Turns board text into a Grid and back. parseLayout cuts the text into lines, each line into
 * words and each word into a type, fills the grid cell by cell and lastly checks that the types
 * pair up. The first failure ends the parse with a LayoutError, so no half-filled grid gets out.
 * Lines and words are views into the caller's text, which must stay alive during the call; the
 * grid and the messages own their data.
 */
#include "game/layout.h"

#include <array>
#include <charconv>
#include <vector>

#include "game/deal.h"

namespace practice {

namespace {

// A line end closes a line and opens no new one, so "a\n" gives one line, not two.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // The last line has no line end: npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos) lines.pop_back();
    return lines;
}

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while ((pos = line.find_first_not_of(" \t", pos)) != std::string_view::npos) {
        // For the last word end is npos: substr cuts the length to what is left, and the next
        // search from npos finds nothing, which ends the loop.
        const auto end = line.find_first_of(" \t", pos);
        words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// Built with += : GCC 12 warns falsely (-Wrestrict) on some chains of +.
LayoutError errorAt(int line, std::string_view what) {
    std::string message = "line " + std::to_string(line) + ": ";
    message += what;
    return {message};
}

constexpr std::size_t kShownBytes = 40;

// The word in quotes, safe to print on one line whatever bytes the file
// holds: printable ASCII stays (with \ and " escaped), every other byte,
// NUL included, is written \xNN, and a long word is cut.
std::string quoted(std::string_view word) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char c : word.substr(0, kShownBytes)) {
        // char may be signed, and a negative value would give a bad index into kHex; unsigned,
        // 0xE9 gives e and 9.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            text += '\\';
            text += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
        }
    }
    text += '"';
    // After the closing quote, so the dots are not taken for part of the word.
    if (word.size() > kShownBytes) text += "...";
    return text;
}

// A UTF-8 byte-order mark, which Windows editors put at the start of a file,
// is not part of the first number.
std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    return text;
}

bool startsAsUtf16(std::string_view text) { return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"); }

std::variant<int, LayoutError> parseType(std::string_view word, int line) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first byte it cannot use, so "12a" leaves end short of the word's
    // end; a number too big for int sets ec and gets the same message.
    if (ec != std::errc{} || end != word.data() + word.size()) return errorAt(line, quoted(word) + " is not a number");
    if (value < 0 || value > kMaxTypes)
        return errorAt(line, "type " + std::to_string(value) + " is outside 0 to " + std::to_string(kMaxTypes));
    return value;
}

std::variant<Grid, LayoutError> checkPairs(const Grid& grid) {
    // parseType has kept the types within 0 to kMaxTypes, so each is a valid index.
    std::array<int, kMaxTypes + 1> counts{};
    forEachCell([&](Cell c) { ++counts[static_cast<std::size_t>(grid.at(c))]; });
    // Starts at 1: an even number of tiles on 209 cells leaves an odd number of empty ones.
    for (int type = 1; type <= kMaxTypes; ++type)
        if (counts[static_cast<std::size_t>(type)] % 2 != 0)
            return LayoutError{"type " + std::to_string(type) + " appears " +
                               std::to_string(counts[static_cast<std::size_t>(type)]) +
                               " times; every type must come in pairs"};
    return grid;
}

}  // namespace

std::variant<Grid, LayoutError> parseLayout(std::string_view text) {
    if (startsAsUtf16(text)) return LayoutError{"the file is UTF-16 (\"Unicode\"); save it as UTF-8 or ANSI"};
    const auto lines = splitLines(withoutByteOrderMark(text));
    // Must come before the loop, which indexes lines without a check.
    if (lines.size() != static_cast<std::size_t>(kRows))
        return LayoutError{"expected " + std::to_string(kRows) + " lines, found " + std::to_string(lines.size())};
    Grid grid;
    for (int y = 1; y <= kRows; ++y) {
        const auto words = splitWords(lines[static_cast<std::size_t>(y - 1)]);
        if (words.size() != static_cast<std::size_t>(kColumns))
            return errorAt(y,
                           "expected " + std::to_string(kColumns) + " numbers, found " + std::to_string(words.size()));
        for (int x = 1; x <= kColumns; ++x) {
            const auto type = parseType(words[static_cast<std::size_t>(x - 1)], y);
            if (const auto* error = std::get_if<LayoutError>(&type)) return *error;
            grid.set({x, y}, std::get<int>(type));
        }
    }
    return checkPairs(grid);
}

std::string formatLayout(const Grid& grid) {
    std::string text;
    for (int y = 1; y <= kRows; ++y) {
        for (int x = 1; x <= kColumns; ++x) {
            const auto number = std::to_string(grid.at({x, y}));
            // Pads to width 2 in column 1 and to 3 elsewhere: 7 becomes " 7" or "  7". A type may
            // have two digits at most, since the unsigned subtraction would wrap.
            text += std::string(x == 1 ? 2 - number.size() : 3 - number.size(), ' ') + number;
        }
        text += '\n';
    }
    return text;
}

}  // namespace practice
