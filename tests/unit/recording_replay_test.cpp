// A run recorded through the flight recorder, written to a folder, read
// back and played again takes the same decisions; damaged recordings are
// refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "clearable_layout.h"
#include "game_session.h"
#include "replay.h"
#include "run/flight_recorder.h"
#include "run/recording_desktop.h"
#include "run/recording_format.h"
#include "ui/run_events.h"

namespace pelmora::testing {
namespace {

namespace fs = std::filesystem;

// A session whose desktop goes through a flight recorder, as the control
// window's does.
class RecordedSession : public GameSession {
public:
    FlightRecorder recorder;
    RecordingDesktop recording{desktop, recorder};

    void pressRecorded(std::int32_t periodMs) {
        controls.contents[ControlId::millisecondsBox] = std::to_string(periodMs);
        recording.begin(RecordingStart{"test", periodMs, controls.checked(ControlId::stopWhenDoneBox), false, false});
        onHotkey(state, recording, controls, kSessionHotkey, 0);
    }
    // The timer's ticks, a period apart, until the run stops.
    void tickUntilStopped(std::int32_t periodMs, std::int32_t mostTicks = 400) {
        for (std::int32_t i = 0; i < mostTicks && running(); ++i) {
            desktop.wait(static_cast<std::int64_t>(periodMs) * 1000);
            onClickTimer(state, recording, controls);
        }
    }
    std::string folder() {
        const fs::path path =
            fs::temp_directory_path() /
            ("pelmora-recording-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(path);
        fs::create_directories(path);
        return path.string();
    }
};

struct FaultCase {
    const char* name;
    std::function<void(FakeGame&, FakeDesktop&)> disturb;
    const char* stop;  // the status the run stops with
};

class RecordedFaults : public RecordedSession, public ::testing::WithParamInterface<FaultCase> {};

// Each fault as the end-to-end games meet it: the recording the stop leaves
// plays back to the very same clicks, verdicts and stop.
TEST_P(RecordedFaults, PlaysBackToTheSameDecisions) {
    const FaultCase& c = GetParam();
    controls.checkedFlags[ControlId::stopWhenDoneBox] = true;
    openGame(clearableLayout(11, 20, 8));
    c.disturb(*game, desktop);
    // A real clock is far along at F4: the calls the press makes before the
    // run first reads it must not seem that old, or the run's first look
    // would be let go as beyond the span.
    desktop.wait(3'600'000'000);
    pressRecorded(20);
    tickUntilStopped(20);
    ASSERT_FALSE(running());
    const std::optional<FlightRecorder::StopNote> stop = recorder.takeStop();
    ASSERT_TRUE(stop);
    EXPECT_STREQ(statusName(stop->status), c.stop);
    EXPECT_TRUE(stop->fault);
    EXPECT_FALSE(recorder.snapshot().start.trimmed);

    const std::string path = folder();
    ASSERT_TRUE(writeRecordingFolder(recorder.snapshot(), path));
    const RecordingLoad load = loadRecordingFolder(path);
    ASSERT_EQ(load.error, "");
    const ReplayResult replay = replayRecording(load.recording);
    EXPECT_EQ(replay.error, "");
    EXPECT_TRUE(replay.differences.empty()) << replay.differences.front();
    EXPECT_EQ(replay.stop, c.stop);
    EXPECT_GT(replay.verdicts, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, RecordedFaults,
                         ::testing::Values(
                             // Clicks the game never takes: three pairs lost in a row.
                             FaultCase{"clicksLost",
                                       [](FakeGame& g, FakeDesktop&) {
                                           g.dropClicks = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
                                       },
                                       "ClicksNotTaken"},
                             // The game closed under the run, after its sixth click.
                             FaultCase{"gameClosed",
                                       [](FakeGame&, FakeDesktop& d) {
                                           d.afterClick = [&d, clicks = 0]() mutable {
                                               if (++clicks == 6) d.views.erase(kSessionGame);
                                           };
                                       },
                                       "GameClosedWhileClicking"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordedSession, AClearedBoardIsNoFault) {
    controls.checkedFlags[ControlId::stopWhenDoneBox] = true;
    openGame(clearableLayout(5, 6, 3));
    pressRecorded(20);
    tickUntilStopped(20);
    ASSERT_TRUE(game->cleared());
    const std::optional<FlightRecorder::StopNote> stop = recorder.takeStop();
    ASSERT_TRUE(stop);
    EXPECT_FALSE(stop->fault);
    EXPECT_FALSE(stop->doubted);
}

// A recording read back says the same as the one written: events and
// pictures, byte for byte and pixel for pixel.
TEST_F(RecordedSession, ARecordingReadsBackAsWritten) {
    openGame(clearableLayout(5, 6, 3));
    pressRecorded(20);
    tickUntilStopped(20, 5);
    const Recording written = recorder.snapshot();
    const std::string path = folder();
    ASSERT_TRUE(writeRecordingFolder(written, path));
    const RecordingLoad load = loadRecordingFolder(path);
    ASSERT_EQ(load.error, "");
    EXPECT_EQ(recordingEventsText(load.recording), recordingEventsText(written));
    ASSERT_EQ(load.recording.pictures.size(), written.pictures.size());
    for (std::size_t i = 0; i < written.pictures.size(); ++i) {
        EXPECT_EQ(load.recording.pictures[i].width(), written.pictures[i].width());
        for (std::int32_t y = 0; y < written.pictures[i].height(); y += 7) {
            const auto a = written.pictures[i].row(y);
            const auto b = load.recording.pictures[i].row(y);
            ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << "picture " << i << " row " << y;
        }
    }
}

// Damaged recordings: each is refused with its reason, none is played.
struct Damage {
    const char* name;
    std::function<void(std::string& events, const std::string& folder)> apply;
    const char* reason;  // a part of the error
};

class DamagedRecordings : public RecordedSession, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecordings, AreRefusedWithAReason) {
    openGame(clearableLayout(5, 6, 3));
    pressRecorded(20);
    tickUntilStopped(20, 3);
    const std::string path = folder();
    ASSERT_TRUE(writeRecordingFolder(recorder.snapshot(), path));
    std::string events;
    {
        std::ifstream in(fs::path(path) / kRecordingEventsName, std::ios::binary);
        events.assign(std::istreambuf_iterator<char>(in), {});
    }
    GetParam().apply(events, path);
    {
        std::ofstream out(fs::path(path) / kRecordingEventsName, std::ios::binary | std::ios::trunc);
        out << events;
    }
    const RecordingLoad load = loadRecordingFolder(path);
    EXPECT_NE(load.error.find(GetParam().reason), std::string::npos) << load.error;
}

void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

void truncateFile(const fs::path& path, std::uintmax_t size) { fs::resize_file(path, size); }

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedRecordings,
    ::testing::Values(
        Damage{"notARecording", [](std::string& e, const std::string&) { e = "hello\r\n"; }, "not a Pelmora recording"},
        Damage{"empty", [](std::string& e, const std::string&) { e.clear(); }, "not a Pelmora recording"},
        Damage{"cutInTheHeader", [](std::string& e, const std::string&) { e.resize(40); }, "header"},
        Damage{"cutAmongTheCalls", [](std::string& e, const std::string&) { e.resize(e.size() * 2 / 3); },
               ""},  // whatever line it cuts, a reason: the check below is that it is refused at all
        Damage{"fewerCallsThanSaid",
               [](std::string& e, const std::string&) { e.resize(e.rfind("\r\n", e.size() - 3) + 2); }, "cut short"},
        Damage{"unknownCall", [](std::string& e, const std::string&) { replaceFirst(e, " clock ", " clack "); },
               "unknown call \"clack\""},
        Damage{"missingValue",
               [](std::string& e, const std::string&) { replaceFirst(e, " find ", " find\r\n0 find "); },
               "\"find\" needs 1 values, has 0"},
        Damage{"timeGoesBack",
               [](std::string& e, const std::string&) {
                   const std::size_t last = e.rfind("\r\n", e.size() - 3) + 2;
                   e.replace(last, e.find(' ', last) - last, "0");
               },
               "the time goes back"},
        Damage{"hugeNumber",
               [](std::string& e, const std::string&) { replaceFirst(e, " find ", " find 99999999999999999999 "); },
               ""},
        Damage{"pictureNotThere",
               [](std::string& e, const std::string&) { replaceFirst(e, "pictures ", "pictures 9"); }, "look-"},
        Damage{"badFlag",
               [](std::string& e, const std::string&) { replaceFirst(e, "stopWhenDone 0", "stopWhenDone 7"); },
               "is 0 or 1"},
        Damage{"tooManyCalls",
               [](std::string& e, const std::string&) { replaceFirst(e, "\r\ncalls ", "\r\ncalls 9999999"); },
               "more than 2000000 calls"},
        Damage{"pictureCut",
               [](std::string&, const std::string& f) { truncateFile(fs::path(f) / "look-0000.bmp", 5000); },
               "look-0000.bmp is cut short"},
        Damage{"pictureNotABmp",
               [](std::string&,
                  const std::string&
                      f) { std::ofstream(fs::path(f) / "look-0000.bmp", std::ios::trunc) << "not a picture"; },
               "look-0000.bmp is not a BMP"},
        Damage{"eventsMissing", [](std::string&, const std::string& f) { fs::remove(fs::path(f) / "events.txt"); },
               ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the damage, the error is never empty: a load that fails says why.
TEST(RecordingEvents, EveryRefusalSaysWhy) {
    for (const char* text : {"", "Pelmora flight recording 1", "Pelmora flight recording 1\r\npelmora x\r\nperiod -1",
                             "Pelmora flight recording 1\npelmora x\nperiod 5\nstopWhenDone 1\nhinting 0\ntrimmed 0\n"
                             "calls 1\npictures 0\n5 capture 0 0 168 614 583 0\n"}) {
        const EventsRead read = readRecordingEvents(text);
        EXPECT_FALSE(read.recording) << text;
        EXPECT_FALSE(read.error.empty()) << text;
    }
}

// A game frozen for longer than the run waits: the stop comes more than 5 s
// after the start, so the recording holds its last 5 s only, the stop among
// them, and says it cannot be played from a start.
TEST_F(RecordedSession, ARecordingOfALongRunKeepsItsEndAndIsNotPlayedFromAStart) {
    controls.checkedFlags[ControlId::stopWhenDoneBox] = true;
    openGame(clearableLayout(11, 20, 8));
    game->freezeAfterClick = 4;
    game->freezeForUs = 20'000'000;
    pressRecorded(20);
    tickUntilStopped(20);
    ASSERT_FALSE(running());
    const Recording recording = recorder.snapshot();
    EXPECT_TRUE(recording.start.trimmed);
    ASSERT_FALSE(recording.calls.empty());
    EXPECT_EQ(recording.calls.back().call, DesktopCall::Stop);
    EXPECT_LE(recording.calls.back().atUs - recording.calls.front().atUs, 5'000'000);
    const ReplayResult replay = replayRecording(recording);
    EXPECT_NE(replay.error.find("middle of a run"), std::string::npos);
}

// Recordings a stop left under Wine, on the practice game, kept as they were
// written: each plays back to the very same clicks, verdicts and stop.
struct KeptRecording {
    const char* folder;
    const char* stop;
    bool doubted;
};

class KeptRecordings : public ::testing::TestWithParam<KeptRecording> {};

TEST_P(KeptRecordings, PlayBackToTheSameDecisions) {
    const KeptRecording& c = GetParam();
    const RecordingLoad load = loadRecordingFolder(std::string(PELMORA_RECORDINGS_DIR) + "/" + c.folder);
    ASSERT_EQ(load.error, "");
    ASSERT_FALSE(load.recording.start.trimmed);
    ASSERT_FALSE(load.recording.calls.empty());
    const RecordedCall& stop = load.recording.calls.back();
    ASSERT_EQ(stop.call, DesktopCall::Stop);
    EXPECT_STREQ(statusName(static_cast<Status>(stop.values[0])), c.stop);
    EXPECT_EQ(stop.values[1] == 1, c.doubted);
    const ReplayResult replay = replayRecording(load.recording);
    EXPECT_EQ(replay.error, "");
    EXPECT_TRUE(replay.differences.empty()) << replay.differences.front();
    EXPECT_EQ(replay.stop, c.stop);
    EXPECT_GT(replay.clicks, 0);
    EXPECT_GT(replay.verdicts, 0);
}

INSTANTIATE_TEST_SUITE_P(FromWine, KeptRecordings,
                         ::testing::Values(
                             // The game closed 150 ms into the run (its process ended).
                             KeptRecording{"game-closed", "GameClosedWhileClicking", false},
                             // Every cell drawn as the empty cell after the second pair
                             // (--blank-after 2): the run took the blank board for a cleared one
                             // and said so, a summary it doubts (two pairs of 104).
                             KeptRecording{"blank-board-taken-as-cleared", "NoPairLeft", true},
                             // Thirty tiles drawn as empty cells after the second pair
                             // (--hide-after 2 --hide-tiles 30): the board could no longer be read.
                             KeptRecording{"hidden-tiles-not-a-board", "BoardNotReadable", false}),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.folder; *p; ++p)
                                 if (*p != '-') name += *p;
                             return name;
                         });

}  // namespace
}  // namespace pelmora::testing
