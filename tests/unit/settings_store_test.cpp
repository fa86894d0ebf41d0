/*
 * Checks where the settings are kept, what survives a save and where a saved window may reopen,
 * without touching a real disk or screen. A test first arranges a FakeSettingsHost, then passes it
 * to settingsPlace, saveSettings, loadSettings or placeToRestore, and looks at the results or
 * straight at the host's files. The host is the state these calls share: what saveSettings writes
 * into its map is what a later loadSettings finds. Faults are set up by adding paths to the host's
 * sets before the call.
 */
#include "ui/settings_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// Files in a map, folders writable or not, and monitors as rectangles.
class FakeSettingsHost : public SettingsHost {
public:
    std::string program = "C:\\Games\\Pelmora";
    std::string appData = "C:\\Users\\p\\AppData\\Roaming";
    // Matched by exact path: a folder listed here does not make its subfolders read-only, so a
    // test has to list those as well.
    std::set<std::string> readOnlyFolders;
    std::map<std::string, std::string> files;
    // Makes readFile fail while fileKind still reports the file as usual, so a failed read can be
    // tested apart from a bad kind of file.
    std::set<std::string> unreadable;
    std::set<std::string> readOnlyFiles;  // files that can be read, not written over
    std::set<std::string> folders;        // paths that are folders
    // Given as left, top, right, bottom.
    std::vector<WindowRect> monitors{{0, 0, 1920, 1080}};

    std::string programFolder() override { return program; }
    std::string appDataFolder() override { return appData; }
    bool folderWritable(const std::string& folder) override { return !readOnlyFolders.contains(folder); }
    SettingsFileKind fileKind(const std::string& path) override {
        // Has to come before the lookup: a folder has no entry in files and would be reported as
        // Missing, and a read-only file would pass as Replaceable.
        if (folders.contains(path) || readOnlyFiles.contains(path)) return SettingsFileKind::NotReplaceable;
        const auto found = files.find(path);
        if (found == files.end()) return SettingsFileKind::Missing;
        // A file of exactly kLargestSettingsFile bytes still counts as Replaceable, and readFile
        // draws the line at the same size.
        return found->second.size() > kLargestSettingsFile ? SettingsFileKind::TooLarge : SettingsFileKind::Replaceable;
    }
    std::optional<std::string> readFile(const std::string& path) override {
        const auto found = files.find(path);
        // The end check must stay first, because found->second may not be touched when the path
        // has no entry.
        if (found == files.end() || unreadable.contains(path) || found->second.size() > kLargestSettingsFile) {
            return std::nullopt;
        }
        return found->second;
    }
    bool writeFile(const std::string& path, std::string_view bytes) override {
        // Cuts the path at its last backslash, so "C:\\Games\\Pelmora\\pelmora.ini" is checked
        // against "C:\\Games\\Pelmora".
        const std::string folder = path.substr(0, path.rfind('\\'));
        if (readOnlyFolders.contains(folder) || folders.contains(path) || readOnlyFiles.contains(path)) return false;
        files[path] = std::string(bytes);
        return true;
    }
    bool onSomeMonitor(const WindowRect& area) override {
        for (const WindowRect& m : monitors) {
            // True when the two rectangles overlap. The comparisons are strict, so touching edges
            // do not count: an area starting at 1920 is not on a monitor that ends at 1920.
            if (area.left < m.right && m.left < area.right && area.top < m.bottom && m.top < area.bottom) return true;
        }
        return false;
    }
};

// Both paths are spelled out rather than built from the host, so they check how the code under
// test joins them. They must follow any change to the host's default folders.
const std::string kBesideProgram = "C:\\Games\\Pelmora\\pelmora.ini";
const std::string kInAppData = "C:\\Users\\p\\AppData\\Roaming\\Pelmora\\pelmora.ini";

// GoogleTest builds a new fixture for each test, so every test starts with an empty host whose
// folders are all writable.
class SettingsStore : public ::testing::Test {
protected:
    FakeSettingsHost host;
};

TEST_F(SettingsStore, SavedSettingsComeBackBesideAWritableProgram) {
    ASSERT_TRUE(saveSettings(host, PlayerSettings{1, true, WindowPlace{50, 50}}));
    ASSERT_TRUE(host.files.contains(kBesideProgram));
    EXPECT_FALSE(host.files.contains(kInAppData));
    const PlayerSettings loaded = loadSettings(host);
    EXPECT_EQ(loaded.milliseconds, 1);
    EXPECT_EQ(loaded.stopWhenDone, true);
    ASSERT_TRUE(loaded.windowPlace);
    EXPECT_EQ(loaded.windowPlace->left, 50);
}

TEST_F(SettingsStore, ReadOnlyProgramFolderKeepsThemInTheApplicationData) {
    host.readOnlyFolders.insert(host.program);
    EXPECT_EQ(settingsPath(host), kInAppData);
    ASSERT_TRUE(saveSettings(host, PlayerSettings{250, false, {}}));
    ASSERT_TRUE(host.files.contains(kInAppData));
    EXPECT_EQ(loadSettings(host).milliseconds, 250);
}

TEST_F(SettingsStore, NowhereToKeepThemGivesDefaultsAndAFailedSave) {
    host.readOnlyFolders.insert(host.program);
    host.appData.clear();
    EXPECT_EQ(settingsPath(host), "");
    EXPECT_FALSE(saveSettings(host, PlayerSettings{250, false, {}}));
    EXPECT_FALSE(loadSettings(host).milliseconds);
}

TEST_F(SettingsStore, ReadOnlyApplicationDataToo) {
    // The application data folder itself stays writable. The save must still fail, because the
    // file would go into its Pelmora subfolder.
    host.readOnlyFolders = {host.program, host.appData + "\\Pelmora"};
    EXPECT_FALSE(saveSettings(host, PlayerSettings{250, false, {}}));
    EXPECT_TRUE(host.files.empty());
}

TEST_F(SettingsStore, MissingEmptyUnreadableOrGarbledFileGivesDefaults) {
    EXPECT_FALSE(loadSettings(host).milliseconds);  // missing
    for (const std::string& bytes : {std::string(), std::string("\x01\x02\xFF\xFE garbled", 12)}) {
        host.files[kBesideProgram] = bytes;
        const PlayerSettings loaded = loadSettings(host);
        // These are optionals, so the test is for presence: a stopWhenDone read as false would
        // fail here too.
        EXPECT_FALSE(loaded.milliseconds || loaded.stopWhenDone || loaded.windowPlace);
    }
    // The text is valid this time, so an empty result can only come from the failed read.
    host.files[kBesideProgram] = "[Pelmora]\nmilliseconds=5\n";
    host.unreadable.insert(kBesideProgram);
    EXPECT_FALSE(loadSettings(host).milliseconds);
}

TEST_F(SettingsStore, SavingKeepsTheValuesItWasNotGiven) {
    host.files[kBesideProgram] = "[Pelmora]\nmilliseconds=5\nwindowLeft=10\nwindowTop=20\n";
    // Only the switch is given. The speed and the place have to be taken from the file already
    // there before it is replaced.
    ASSERT_TRUE(saveSettings(host, PlayerSettings{{}, true, {}}));
    const PlayerSettings loaded = loadSettings(host);
    EXPECT_EQ(loaded.milliseconds, 5);
    EXPECT_EQ(loaded.stopWhenDone, true);
    ASSERT_TRUE(loaded.windowPlace);
    EXPECT_EQ(loaded.windowPlace->top, 20);
}

TEST_F(SettingsStore, SavingOverAGarbledFileWritesAClean) {
    // The length is needed because of the zero byte, which would otherwise end the string after
    // two bytes.
    host.files[kBesideProgram] = std::string("\xFF\xFE\x00\x01 junk", 9);
    ASSERT_TRUE(saveSettings(host, PlayerSettings{7, {}, {}}));
    EXPECT_EQ(host.files[kBesideProgram], "[Pelmora]\r\nmilliseconds=7\r\n");
}

// A pelmora.ini beside the program that cannot take the settings: they go
// to the application data, come back from there at the next start, and the
// player is told why; the file beside the program is never written over.
TEST_F(SettingsStore, SettingsThatCannotGoBesideTheProgramAreKeptInTheApplicationData) {
    // Starts with a valid speed and is then padded past the limit, so reading even its beginning
    // would show up as 222 where no value is expected.
    const std::string huge = "[Pelmora]\nmilliseconds=222\n" + std::string(kLargestSettingsFile, ';');
    const struct {
        const char* name;
        std::function<void(FakeSettingsHost&)> arrange;
        SettingsNotice notice;
        std::optional<std::int32_t> readAtFirst;  // before any save: a value the player can still see
    } cases[] = {
        {"a folder", [](FakeSettingsHost& h) { h.folders.insert(kBesideProgram); },
         SettingsNotice::BesideNotReplaceable, std::nullopt},
        {"a read-only file",
         [](FakeSettingsHost& h) {
             h.files[kBesideProgram] = "[Pelmora]\nmilliseconds=222\nstopWhenDone=1\n";
             h.readOnlyFiles.insert(kBesideProgram);
         },
         SettingsNotice::BesideNotReplaceable, 222},
        {"too large to be settings", [&](FakeSettingsHost& h) { h.files[kBesideProgram] = huge; },
         SettingsNotice::BesideTooLarge, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A host of its own for each row, so that the folders and files of one case do not leak
        // into the next.
        FakeSettingsHost fresh;
        c.arrange(fresh);
        // A copy taken before the save, to compare with afterwards. It is empty when the path is a
        // folder, which has no entry in files.
        const std::optional<std::string> besideBefore =
            fresh.files.contains(kBesideProgram) ? std::optional(fresh.files[kBesideProgram]) : std::nullopt;
        const SettingsPlace place = settingsPlace(fresh);
        EXPECT_EQ(place.path, kInAppData);
        EXPECT_EQ(place.notice, c.notice);
        // The place to write is already the application data, yet a read-only file beside the
        // program must still be read while nothing has been saved there.
        EXPECT_EQ(loadSettings(fresh).milliseconds, c.readAtFirst);

        ASSERT_TRUE(saveSettings(fresh, PlayerSettings{123, {}, WindowPlace{40, 30}}));
        ASSERT_TRUE(fresh.files.contains(kInAppData));
        const std::optional<std::string> besideAfter =
            fresh.files.contains(kBesideProgram) ? std::optional(fresh.files[kBesideProgram]) : std::nullopt;
        EXPECT_EQ(besideAfter, besideBefore) << "the file beside the program was written over";
        const PlayerSettings next = loadSettings(fresh);
        // In the read-only case both files now hold a speed, 222 beside the program and 123 in the
        // application data, and the saved one must win.
        EXPECT_EQ(next.milliseconds, 123);
        ASSERT_TRUE(next.windowPlace);
        EXPECT_EQ(next.windowPlace->left, 40);
        // Set only for the read-only row, whose file also has stopWhenDone=1. The save was not
        // given that value, so it must have been carried over from there.
        if (c.readAtFirst) {
            EXPECT_EQ(next.stopWhenDone, true) << "a value only the read-only file had";
        }
    }
}

TEST_F(SettingsStore, NoPlaceForTheSettingsIsNoticedBeforeAnythingIsLost) {
    EXPECT_EQ(settingsPlace(host).notice, SettingsNotice::None);
    host.readOnlyFolders.insert(host.program);
    EXPECT_EQ(settingsPlace(host).notice, SettingsNotice::None);  // the application data, as documented
    host.readOnlyFolders = {host.program, host.appData, host.appData + "\\Pelmora"};
    EXPECT_EQ(settingsPlace(host).notice, SettingsNotice::NotSaved);
    host.readOnlyFolders = {};
    // The folders are writable again, but both file paths are now taken by folders, so neither can
    // be written.
    host.folders = {kBesideProgram, kInAppData};
    EXPECT_EQ(settingsPlace(host).notice, SettingsNotice::NotSaved);
    EXPECT_FALSE(saveSettings(host, PlayerSettings{5, {}, {}}));
}

struct PlaceCase {
    const char* name = "";
    WindowPlace saved;
    bool restored = false;
};

TEST_F(SettingsStore, APlaceIsRestoredOnlyWhereThePlayerCanDragTheWindow) {
    // A second monitor left of the first, 1280 wide, lower by 200.
    host.monitors.push_back({-1280, 200, 0, 1224});
    // The caption's middle decides at the right edge. A window at 1750 has it near 1750 + 132 =
    // 1882, inside 1920, and is restored. At 1800 it is near 1932 and is refused, although 120
    // pixels of the window would still show.
    constexpr std::int32_t kWidth = 265, kHeight = 147;
    const PlaceCase cases[] = {
        {"on the main monitor", {50, 50}, true},
        {"on the left monitor", {-1000, 300}, true},
        {"a third off the right edge", {1750, 50}, true},
        {"caption middle off the right edge", {1800, 50}, false},
        {"past the right edge", {1920, 50}, false},
        {"below every monitor", {50, 1300}, false},
        {"caption above the main monitor", {50, -20}, false},
        {"in the gap left of the main monitor, above the left one", {-600, 0}, false},
        {"a monitor that was unplugged", {-3000, 300}, false},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto place = placeToRestore(PlayerSettings{{}, {}, c.saved}, kWidth, kHeight, host);
        // Stops on a mismatch, before the place is used. A restored window must keep its saved
        // left edge and not be shifted to fit.
        ASSERT_EQ(place.has_value(), c.restored);
        if (place) {
            EXPECT_EQ(place->left, c.saved.left);
        }
    }
    EXPECT_FALSE(placeToRestore(PlayerSettings{}, kWidth, kHeight, host));
}

}  // namespace
}  // namespace pelmora
