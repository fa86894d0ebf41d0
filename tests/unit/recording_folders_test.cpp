// Which automatic recordings a new one lets go: the newest ten stay, whatever
// order the folder search returns them in, and nothing but a recording's own
// folder is ever deleted.
#include "ui/recording_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace pelmora {
namespace {

std::string recording(const std::string& time) { return "Pelmora 运行记录 " + time; }

// Twelve recordings, oldest first: a day, a second with three folders in it
// ("(10)" newer than "(2)", as numbers, not as text), then later ones.
std::vector<std::string> twelveOldestFirst() {
    return {recording("2026-12-13 235959"),      recording("2026-12-14 090000"), recording("2026-12-14 090000 (2)"),
            recording("2026-12-14 090000 (10)"), recording("2026-12-14 090001"), recording("2026-12-14 100000"),
            recording("2026-12-14 110000"),      recording("2026-12-14 120000"), recording("2026-12-14 130000"),
            recording("2026-12-15 000000"),      recording("2027-01-01 000000"), recording("2027-01-01 000000 (2)")};
}

TEST(RecordingFolders, TheNewestTenStayWhateverTheOrderFound) {
    const std::vector<std::string> oldestFirst = twelveOldestFirst();
    const std::vector<std::string> expected{oldestFirst[0], oldestFirst[1]};
    std::vector<std::string> found = oldestFirst;
    std::mt19937 shuffle(7);
    for (int order = 0; order < 20; ++order) {
        std::shuffle(found.begin(), found.end(), shuffle);
        EXPECT_EQ(recordingFoldersToLetGo(found, kKeptRecordings), expected);
    }
    std::reverse(found.begin(), found.end());
    EXPECT_EQ(recordingFoldersToLetGo(found, 3),
              std::vector<std::string>(oldestFirst.begin(), oldestFirst.begin() + 9));
}

TEST(RecordingFolders, NoneGoWhileTenOrFewerAreThere) {
    std::vector<std::string> ten = twelveOldestFirst();
    ten.resize(10);
    EXPECT_TRUE(recordingFoldersToLetGo(ten, kKeptRecordings).empty());
    EXPECT_TRUE(recordingFoldersToLetGo({}, kKeptRecordings).empty());
}

TEST(RecordingFolders, OnlyARecordingsOwnFolderIsEverChosen) {
    // Each of these sits beside the recordings, older by its name, and must
    // survive however many recordings follow it.
    const std::vector<std::string> others{
        "Pelmora 棋盘 2026-01-01 000000",          // a board report
        "Pelmora 运行记录 2026-01-01 00000",       // a digit short
        "Pelmora 运行记录 2026-01-01 0000000",     // a digit more
        "Pelmora 运行记录 2026-01-01 00000x",      // not a time
        "Pelmora 运行记录 2026-01-01_000000",      // another separator
        "Pelmora 运行记录 2026-01-01 000000 (1)",  // no folder is the first of its second by number
        "Pelmora 运行记录 2026-01-01 000000 (02)",
        "Pelmora 运行记录 2026-01-01 000000 ()",
        "Pelmora 运行记录 2026-01-01 000000 (2",
        "Pelmora 运行记录 2026-01-01 000000 (2) 副本",
        "Pelmora 运行记录 2026-01-01 000000 (99999999999)",
        "Pelmora 运行记录 ",
        "pelmora 运行记录 2026-01-01 000000",  // the player's own, named alike
        "运行记录",                            // inside a report's folder
        ".",
        "..",
    };
    std::vector<std::string> found = others;
    const std::vector<std::string> recordings = twelveOldestFirst();
    found.insert(found.end(), recordings.begin(), recordings.end());
    EXPECT_EQ(recordingFoldersToLetGo(found, kKeptRecordings),
              (std::vector<std::string>{recordings[0], recordings[1]}));
}

TEST(RecordingFolders, ARecordingIsNamedAsABoardReportWithItsOwnWord) {
    const LocalTime time{2026, 12, 14, 15, 30, 12};
    EXPECT_EQ(recordingFolderName(time), "Pelmora 运行记录 2026-12-14 153012");
    EXPECT_EQ(boardReportFolderName(time), "Pelmora 棋盘 2026-12-14 153012");
    // The name made is one the rule counts.
    std::vector<std::string> found = twelveOldestFirst();
    found.push_back(recordingFolderName({2025, 1, 2, 3, 4, 5}));
    EXPECT_EQ(recordingFoldersToLetGo(found, 12), std::vector<std::string>{recordingFolderName({2025, 1, 2, 3, 4, 5})});
}

}  // namespace
}  // namespace pelmora
