#include "ui/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/speed_text.h"

namespace pelmora {
namespace {

// In a row, {} for a value means the parser must leave that field empty, because its key is
// missing or its text is refused.
struct ParseCase {
    const char* name;
    // May hold zero bytes, as the garbage and UTF-16 rows do. A literal with a zero inside needs
    // its length passed along, or the string would end at the first zero.
    std::string bytes;
    std::optional<std::int32_t> milliseconds;
    std::optional<bool> stopWhenDone;
    std::optional<std::int32_t> left;  // with top, the window place; none when absent
    std::optional<std::int32_t> top;
};

// Widens each character with a zero byte: 'A' becomes 41 00 in little endian and 00 41 in big
// endian. This holds for ASCII alone, so other characters must be appended as ready-made UTF-16
// bytes.
std::string utf16(std::string_view ascii, bool bigEndian, bool mark) {
    std::string bytes = mark ? (bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) : std::string();
    for (char c : ascii) {
        // The braces make a string of exactly these two characters. With parentheses the first one
        // would be taken as a repeat count, so '\0' would give an empty string.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

const std::string kFull = "[Pelmora]\nmilliseconds=1\nstopWhenDone=1\nwindowLeft=50\nwindowTop=60\n";

TEST(SettingsFile, ReadsEveryKeyAndLeavesOutEachBadValueOnItsOwn) {
    // Each bad value is dropped alone: a speed of 0 leaves stopWhenDone=1 standing. The speed
    // limits are tested on both sides, 60000 kept and 60001 refused. The window place is the
    // exception, as its two halves count together: windowLeft=10 without a valid windowTop gives
    // no place at all.
    const ParseCase cases[] = {
        {"full", kFull, 1, true, 50, 60},
        {"empty", "", {}, {}, {}, {}},
        {"garbage", std::string("\x00\xFF\x13garbled\x80\x81=\n\n==[", 18), {}, {}, {}, {}},
        {"windows line ends and blanks",
         "\r\n [Pelmora] \r\n milliseconds = 250 \r\nstopWhenDone=0\r\n",
         250,
         false,
         {},
         {}},
        {"section and keys in any case", "[PELMORA]\nMilliSeconds=7\nSTOPWHENDONE=1\n", 7, true, {}, {}},
        {"comments skipped", "[Pelmora]\n;milliseconds=5\n#stopWhenDone=1\nmilliseconds=6\n", 6, {}, {}, {}},
        {"keys outside the section",
         "milliseconds=5\n[Other]\nstopWhenDone=1\n[Pelmora]\nwindowLeft=1\nwindowTop=2\n",
         {},
         {},
         1,
         2},
        {"utf-8 byte order mark", "\xEF\xBB\xBF" + kFull, 1, true, 50, 60},
        {"utf-16 little endian", utf16(kFull, false, true), 1, true, 50, 60},
        {"utf-16 big endian", utf16(kFull, true, true), 1, true, 50, 60},
        {"utf-16 without a mark", utf16(kFull, false, false), 1, true, 50, 60},
        {"speed of zero", "[Pelmora]\nmilliseconds=0\nstopWhenDone=1\n", {}, true, {}, {}},
        {"longest speed", "[Pelmora]\nmilliseconds=60000\n", 60000, {}, {}, {}},
        {"speed past the longest", "[Pelmora]\nmilliseconds=60001\n", {}, {}, {}, {}},
        {"speed in seconds", "[Pelmora]\nmilliseconds=0.5\n", {}, {}, {}, {}},
        {"negative speed", "[Pelmora]\nmilliseconds=-5\n", {}, {}, {}, {}},
        {"speed with a sign", "[Pelmora]\nmilliseconds=+5\n", {}, {}, {}, {}},
        {"huge speed", "[Pelmora]\nmilliseconds=99999999999999999999\n", {}, {}, {}, {}},
        {"speed with text after it", "[Pelmora]\nmilliseconds=5ms\n", {}, {}, {}, {}},
        {"switch not 0 or 1", "[Pelmora]\nstopWhenDone=yes\nmilliseconds=3\n", 3, {}, {}, {}},
        {"negative place on a left monitor", "[Pelmora]\nwindowLeft=-1900\nwindowTop=-20\n", {}, {}, -1900, -20},
        {"half a place", "[Pelmora]\nwindowLeft=10\n", {}, {}, {}, {}},
        {"place with one bad half", "[Pelmora]\nwindowLeft=10\nwindowTop=x\n", {}, {}, {}, {}},
        {"place far beyond any desktop", "[Pelmora]\nwindowLeft=5000000\nwindowTop=0\n", {}, {}, {}, {}},
        {"later line wins", "[Pelmora]\nmilliseconds=5\nmilliseconds=9\n", 9, {}, {}, {}},
        {"bad later line keeps the earlier", "[Pelmora]\nmilliseconds=5\nmilliseconds=abc\n", 5, {}, {}, {}},
        {"no equals sign", "[Pelmora]\nmilliseconds 5\n", {}, {}, {}, {}},
        {"unclosed section", "[Pelmora\nmilliseconds=5\n", {}, {}, {}, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerSettings settings = parseSettings(c.bytes);
        EXPECT_EQ(settings.milliseconds, c.milliseconds);
        EXPECT_EQ(settings.stopWhenDone, c.stopWhenDone);
        // Has to stop the test on a mismatch, since c.left is dereferenced below. Rows must set
        // left and top together, because only left is checked here.
        ASSERT_EQ(settings.windowPlace.has_value(), c.left.has_value());
        if (settings.windowPlace) {
            EXPECT_EQ(settings.windowPlace->left, *c.left);
            EXPECT_EQ(settings.windowPlace->top, *c.top);
        }
    }
}

TEST(SettingsFile, WrittenTextIsReadBackToTheSameValues) {
    // The switch is false on purpose: it must be written as stopWhenDone=0, since a value that is
    // off is not the same as one that is absent.
    const PlayerSettings written{1234, false, WindowPlace{-300, 7}};
    const std::string text = formatSettings(written);
    EXPECT_EQ(text, "[Pelmora]\r\nmilliseconds=1234\r\nstopWhenDone=0\r\nwindowLeft=-300\r\nwindowTop=7\r\n");
    const PlayerSettings read = parseSettings(text);
    // Comparing an optional with a plain value also fails when the optional is empty, so this
    // checks that the speed is there at all.
    EXPECT_EQ(read.milliseconds, 1234);
    EXPECT_EQ(read.stopWhenDone, false);
    ASSERT_TRUE(read.windowPlace);
    EXPECT_EQ(read.windowPlace->left, -300);
    EXPECT_EQ(read.windowPlace->top, 7);
}

TEST(SettingsFile, OnlyPresentValuesAreWritten) {
    EXPECT_EQ(formatSettings(PlayerSettings{}), "[Pelmora]\r\n");
    // The fields are filled by position: speed, switch, window place. The section line is written
    // even when no value follows it.
    EXPECT_EQ(formatSettings(PlayerSettings{{}, true, {}}), "[Pelmora]\r\nstopWhenDone=1\r\n");
}

TEST(SettingsFile, MergeKeepsOlderValuesTheNewerDoesNotHave) {
    const PlayerSettings older{500, true, WindowPlace{1, 2}};
    // The second argument wins field by field: 20 replaces 500, while the empty switch and place
    // let true and {1, 2} through.
    const PlayerSettings merged = mergeSettings(older, PlayerSettings{20, {}, {}});
    EXPECT_EQ(merged.milliseconds, 20);
    EXPECT_EQ(merged.stopWhenDone, true);
    ASSERT_TRUE(merged.windowPlace);
    EXPECT_EQ(merged.windowPlace->left, 1);
}

struct KeyAndHintCase {
    const char* name;
    std::string bytes;
    std::optional<std::string> hotKey;  // its name
    std::optional<bool> hint;
};

// A key the dialog would refuse, or one that is no key, is no choice: the
// start falls back to F4.
TEST(SettingsFile, ReadsTheHotKeyAndHintModeAndWritesThemBack) {
    // The expected names are in the normal spelling, so "shift + f2" has to come back as
    // "Shift+F2".
    const KeyAndHintCase cases[] = {
        {"chosen key", "[Pelmora]\nhotkey=Ctrl+F9\nhint=1\n", "Ctrl+F9", true},
        {"any case, blanks", "[Pelmora]\nHotKey = shift + f2 \nhint=0\n", "Shift+F2", false},
        {"refused key", "[Pelmora]\nhotkey=A\n", {}, {}},
        {"Windows' own key", "[Pelmora]\nhotkey=Alt+F4\n", {}, {}},
        {"no key", "[Pelmora]\nhotkey=\nhint=yes\n", {}, {}},
        {"garbled key", "[Pelmora]\nhotkey=Ctrl+\xE4\xB8\xAD\n", {}, {}},
    };
    for (const KeyAndHintCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerSettings settings = parseSettings(c.bytes);
        // The name is asked for only when there is a key. Otherwise both sides are empty
        // optionals, which compare equal.
        EXPECT_EQ(settings.hotKey ? std::optional<std::string>(hotKeyName(*settings.hotKey)) : std::nullopt, c.hotKey);
        EXPECT_EQ(settings.hint, c.hint);
        // Runs for the refused rows too: a key or hint that was turned down must not turn up after
        // a save.
        const PlayerSettings again = parseSettings(formatSettings(settings));
        EXPECT_EQ(again.hotKey, settings.hotKey);
        EXPECT_EQ(again.hint, settings.hint);
    }
    PlayerSettings chosen;
    chosen.hotKey = usableHotKey("Shift+F2");
    chosen.hint = true;
    EXPECT_EQ(formatSettings(chosen), "[Pelmora]\r\nhotkey=Shift+F2\r\nhint=1\r\n");
    // kFull has a speed but no hot key, and chosen has the reverse, so the merged result must draw
    // on both.
    const PlayerSettings merged = mergeSettings(parseSettings(kFull), chosen);
    EXPECT_EQ(merged.milliseconds, 1);
    EXPECT_EQ(merged.hotKey, chosen.hotKey);
}

struct WrittenKeyCase {
    const char* name;
    std::string bytes;
    std::string written;  // the value kept, UTF-8
};

// A hotkey line that names no usable key stays as the player wrote it, file
// after file, until a key is chosen.
TEST(SettingsFile, KeepsAnUnusableHotKeyLineAsWrittenUntilAKeyIsChosen) {
    const std::string fullWidthF9 = "\xEF\xBC\xA6\xEF\xBC\x99";
    // The text is kept without the blanks around it but otherwise unchanged, so "ctrl+a" keeps its
    // small letters. For hot keys the last line counts even when it is bad: Ctrl+F9 followed by A
    // leaves no key and keeps "A". A bad later speed, by contrast, leaves the earlier one in
    // force.
    const WrittenKeyCase cases[] = {
        {"full-width F9", "[Pelmora]\r\nhotkey=" + fullWidthF9 + "\r\n", fullWidthF9},
        {"full-width F9 in UTF-16 as Notepad saves it", utf16("[Pelmora]\r\nhotkey=", false, true) + "\x26\xFF\x19\xFF",
         fullWidthF9},
        {"a modifier without its key", "[Pelmora]\nhotkey = Ctrl+ \n", "Ctrl+"},
        {"refused: Ctrl+A takes select-all", "[Pelmora]\nhotkey=ctrl+a\n", "ctrl+a"},
        {"empty", "[Pelmora]\nhotkey=\n", ""},
        {"the last line decides", "[Pelmora]\nhotkey=Ctrl+F9\nhotkey=A\n", "A"},
    };
    for (const WrittenKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerSettings read = parseSettings(c.bytes);
        EXPECT_EQ(read.hotKey, std::nullopt);
        EXPECT_EQ(read.unusableHotKey, c.written);
        PlayerSettings closing;
        closing.milliseconds = 250;
        // The closing values hold a speed and nothing about the key, so the kept line has to pass
        // through merging, writing and reading to arrive here.
        const PlayerSettings saved = parseSettings(formatSettings(mergeSettings(read, closing)));
        EXPECT_EQ(saved.unusableHotKey, c.written) << "the line is kept at the next save";
        PlayerSettings chosen;
        chosen.hotKey = usableHotKey("Ctrl+F9");
        // Starts from saved, which still holds the unusable text, so the merge must drop that text
        // and not just add the key beside it.
        const PlayerSettings afterChoice = parseSettings(formatSettings(mergeSettings(saved, chosen)));
        EXPECT_EQ(afterChoice.hotKey, chosen.hotKey);
        EXPECT_EQ(afterChoice.unusableHotKey, std::nullopt) << "the chosen key replaces the line";
    }
    // The reverse order: a good last line also clears the unusable text left by the line before
    // it.
    EXPECT_EQ(parseSettings("[Pelmora]\nhotkey=A\nhotkey=Ctrl+F9\n").unusableHotKey, std::nullopt);
}

TEST(SettingsFile, SpeedFromTheBoxIsValidAsAWholeNumberUpToAMinute) {
    EXPECT_EQ(validMilliseconds("1"), 1);
    EXPECT_EQ(validMilliseconds(" 1000 "), 1000);
    EXPECT_EQ(validMilliseconds("60000"), 60000);
    // Each text is refused whole, not cut to its leading digits: "1.5" and "1e3" must not pass as
    // 1.
    for (const char* bad : {"", "0", "60001", "1.5", "-1", "abc", "1e3"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(validMilliseconds(bad), std::nullopt);
    }
}

// What F4 plays from the box is what the file keeps and gives back: one
// rule, whatever the box holds and however long it is.
TEST(SettingsFile, EverySpeedF4PlaysIsKeptAndComesBack) {
    const std::string longBox = std::string(67, ' ') + "123";  // 70 characters
    const std::string ideographicSpace = "\xE3\x80\x80";
    const struct {
        std::string box;
        // Empty when the box holds no valid speed. The same value is then expected from the check
        // and from the file.
        std::optional<std::int32_t> played;
    } cases[] = {
        {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93", 123},  // "１２３"
        {ideographicSpace + "77" + ideographicSpace, 77},
        {longBox, 123},
        {std::string(200, ' ') + "60000\t", 60000},
        {"\xEF\xBC\x90", std::nullopt},  // a full-width 0
        {longBox + "x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_EQ(speedMillisecondsFromText(c.box), c.played);
        EXPECT_EQ(validMilliseconds(c.box), c.played);
        PlayerSettings kept;
        // For a refused box this stays empty, so no speed is written and the empty result still
        // equals c.played.
        kept.milliseconds = validMilliseconds(c.box);
        EXPECT_EQ(parseSettings(formatSettings(kept)).milliseconds, c.played);
    }
}

// Automatic recordings: on unless the file says 0; any other value is none.
TEST(SettingsFile, RecordingsSwitch) {
    struct Case {
        const char* text;
        std::optional<bool> recordings;
    };
    for (const Case& c : {Case{"[Pelmora]\nrecordings=0\n", false}, Case{"[Pelmora]\r\nRecordings = 1\r\n", true},
                          Case{"[Pelmora]\nrecordings=off\n", std::nullopt}, Case{"[Pelmora]\n", std::nullopt},
                          Case{"[Other]\nrecordings=0\n", std::nullopt}}) {
        const PlayerSettings settings = parseSettings(c.text);
        EXPECT_EQ(settings.recordings, c.recordings) << c.text;
        EXPECT_EQ(parseSettings(formatSettings(settings)).recordings, c.recordings) << c.text;
    }
    PlayerSettings off;
    off.recordings = false;
    EXPECT_EQ(formatSettings(off), "[Pelmora]\r\nrecordings=0\r\n");
    PlayerSettings speed;
    speed.milliseconds = 50;
    EXPECT_EQ(mergeSettings(off, speed).recordings, false);  // a later save of the speed keeps the switch
}

}  // namespace
}  // namespace pelmora
