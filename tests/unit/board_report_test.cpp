// The board report: what it reads of the game, the picture it keeps, and
// the text a player sends with it.
#include "run/board_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "board/analysis.h"
#include "board/board_reading.h"
#include "fakes.h"
#include "platform/bmp_encode.h"
#include "synthetic_capture.h"
#include "board/capture_status.h"
#include "ui/board_report_text.h"
#include "ui/dry_play_text.h"

namespace pelmora {
namespace {

using testing::EventLog;
using testing::FakeDesktop;

constexpr const char* kGameTitle = "QQ游戏 - 连连看角色版";
constexpr WindowHandle kGame = 42;

// The grid and play of a BMP file read as pelmora-inspect reads it: a
// fresh reading, nothing learnt before.
DryPlay readBack(const std::vector<std::uint8_t>& bmp) {
    auto reading = std::make_unique<BoardReading>();
    EXPECT_TRUE(reading->screenImage.loadFromBytes(bmp));
    // The picture comes from bytes, not from a capture, so the flag is set by hand before the
    // analysis.
    reading->screenCaptured = true;
    // Must run before playBoardDry, which plays the board this fills in.
    analyzeBoard(*reading);
    return playBoardDry(reading->board);
}

// Lets two plays be compared through their printed form; a failed comparison then shows both
// texts.
std::string textOf(const DryPlay& play) {
    std::ostringstream out;
    writeDryPlayText(out, play);
    return out.str();
}

// Members are initialised in the order they are declared: log has to stand before desktop, which
// is built from it.
class BoardReport : public ::testing::Test {
protected:
    EventLog log;
    FakeDesktop desktop{log};
    const testing::CellLayout layout = withAPair(testing::fullLayout());

    // Two equal tiles side by side in the top row: at least one pair to play.
    static testing::CellLayout withAPair(testing::CellLayout layout) {
        // Indices 0 and 1 are neighbours, so no tile can block the way between them.
        layout[1] = layout[0];
        return layout;
    }

    // Called by each test rather than in a SetUp, so that a test can first look at a desktop
    // without the game.
    void openGame() {
        desktop.showWindow(kGameTitle, kGame, WindowRect{100, 80, 900, 680}, testing::makeCapture(layout));
    }
};

TEST_F(BoardReport, PictureSavedAsBmpReadsBackToTheSameGridAndPlay) {
    openGame();
    // The empty first argument means no empty cell has been learnt yet, which is why blankKnown is
    // expected to be false.
    const BoardSnapshot snapshot = snapshotBoard({}, desktop);
    ASSERT_EQ(snapshot.capture.problem, CaptureProblem::None);
    EXPECT_FALSE(snapshot.blankKnown);
    for (std::int32_t i = 1; i <= kCellCount; ++i) {
        // Cell numbers start at 1 and run row by row, so cell kBoardColumns + 1 is row 1, column 0
        // of typeIds.
        const auto row = static_cast<std::size_t>((i - 1) / kBoardColumns);
        const auto column = static_cast<std::size_t>((i - 1) % kBoardColumns);
        // Only empty or not is compared: the ids come from the analysis and need not equal the
        // kinds in the layout.
        EXPECT_EQ(snapshot.play.typeIds[row][column] == 0, layout[static_cast<std::size_t>(i - 1)] == 0) << i;
    }
    EXPECT_FALSE(snapshot.play.pairs.empty());
    // Sends the kept picture through encoding, loading and a fresh analysis. A pixel changed on
    // the way that alters the grid or the play shows up as a difference in text.
    EXPECT_EQ(textOf(readBack(encodeBmp32(snapshot.picture))), textOf(snapshot.play));
}

TEST_F(BoardReport, PictureHoldsTheWholeWindowNotOnlyTheBoard) {
    openGame();
    const BoardSnapshot snapshot = snapshotBoard({}, desktop);
    // The size is asserted first because the last pixel read below, 799, 599, exists only in an
    // 800 × 600 picture.
    ASSERT_EQ(snapshot.picture.width(), 800);
    ASSERT_EQ(snapshot.picture.height(), 600);
    // The corners lie outside the board area an F4 capture copies.
    EXPECT_EQ(snapshot.picture.getPixel(0, 0), testing::kBackground);
    EXPECT_EQ(snapshot.picture.getPixel(799, 599), testing::kBackground);
}

TEST_F(BoardReport, ReadsWithTheEmptyCellTheRunHasLearnt) {
    // A picture no fresh reading takes for an empty cell, so that only the
    // run's blank can make its cells empty.
    constexpr std::int32_t kLearntKind = 5;
    openGame();
    const BoardSnapshot snapshot = snapshotBoard(testing::makeTile(kLearntKind).exportData(), desktop);
    EXPECT_TRUE(snapshot.blankKnown);
    for (std::int32_t i = 1; i <= kCellCount; ++i) {
        const std::int32_t kind = layout[static_cast<std::size_t>(i - 1)];
        const auto row = static_cast<std::size_t>((i - 1) / kBoardColumns);
        const auto column = static_cast<std::size_t>((i - 1) % kBoardColumns);
        // Checked both ways: each cell of the learnt kind must read as empty, and no other cell
        // may. If the blank passed in were ignored, the cells of kind 5 would keep an id.
        EXPECT_EQ(snapshot.play.typeIds[row][column] == 0, kind == kLearntKind) << "cell " << i;
    }
}

TEST_F(BoardReport, UnusableGameGivesItsProblemAndNoReading) {
    // Has to come before openGame, while the desktop has no game window.
    const BoardSnapshot missing = snapshotBoard({}, desktop);
    EXPECT_EQ(missing.capture.problem, CaptureProblem::NoWindow);
    EXPECT_EQ(missing.picture.width(), 0);

    openGame();
    // The game stays open and a cover is added, so the problem changes from NoWindow to Covered.
    desktop.covers.push_back({7, false});
    const BoardSnapshot covered = snapshotBoard({}, desktop);
    EXPECT_EQ(covered.capture.problem, CaptureProblem::Covered);
    EXPECT_TRUE(covered.play.pairs.empty());
}

TEST(BoardReportStatus, EachCaptureProblemGetsTheWordsF4Uses) {
    // Only existence is set. It decides the NoImage case, which means BoardNotShown while the
    // window exists and NoGame once it is gone.
    WindowView shown;
    shown.exists = true;
    const struct {
        CaptureProblem problem;
        bool windowExists;
        Status status;
    } cases[] = {
        {CaptureProblem::NoWindow, false, Status::NoGame},
        {CaptureProblem::Minimized, true, Status::GameMinimized},
        {CaptureProblem::OffScreen, true, Status::BoardOffScreen},
        {CaptureProblem::Covered, true, Status::BoardCovered},
        {CaptureProblem::OwnWindowCovers, true, Status::OwnWindowCovers},
        {CaptureProblem::Scaled, true, Status::GameScaled},
        {CaptureProblem::NoImage, true, Status::BoardNotShown},
        {CaptureProblem::NoImage, false, Status::NoGame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.problem));
        EXPECT_EQ(captureProblemStatus(c.problem, c.windowExists ? shown : WindowView{}), c.status);
    }
}

TEST(BoardReportText, NamesTheMomentTheWindowAndTheScaleThenTheReading) {
    BoardReportFacts facts;
    // Single-digit values show the zero padding: 9, 5, 7 becomes 090507 in the folder name,
    // without the colons that Windows forbids in file names, and 09:05:07 in the text.
    facts.takenAt = {2026, 1, 4, 9, 5, 7};
    facts.pelmoraVersion = "1.2.3";
    facts.windowsVersion = "Windows 6.1.7601";
    // The size in the text is derived from this: 1160 - 360 = 800 and 650 - 50 = 600.
    facts.gameView.rect = {360, 50, 1160, 650};
    facts.gameView.monitorDpi = 144;
    // Differs from the monitor's 144, which is what brings the note about stretching into the
    // text.
    facts.gameView.windowDpi = 96;
    facts.running = true;
    DryPlay play;
    play.typeIds[0][0] = 3;
    play.remaining = 1;

    EXPECT_EQ(boardReportFolderName(facts.takenAt), "Pelmora 棋盘 2026-01-04 090507");
    const std::string text = boardReportText(facts, play);
    for (const char* expected : {"时间：2026-01-04 09:05:07", "Pelmora 版本：1.2.3", "系统：Windows 6.1.7601",
                                 "左 360，上 50，右 1160，下 650（800 × 600）",
                                 "显示器 144 DPI，游戏窗口 96 DPI（被Windows拉伸）", "正在自动点击", "从这张图学到"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // Every line ends in CRLF, so Notepad on Windows 7 shows lines.
    std::size_t lines = 0;
    // The line count goes up together with the search position. The check for at > 0 keeps text[at
    // - 1] inside the string.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1), ++lines) {
        ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "bare LF at byte " << at;
    }
    // Without a minimum, a text with no line breaks at all would pass the loop above.
    EXPECT_GT(lines, 10u);
    // A doubled CR would appear if line ends that already have one were converted again.
    EXPECT_EQ(text.find("\r\r"), std::string::npos);
    // The reading comes last, exactly as pelmora-inspect prints it but for the CRs.
    std::string withoutCr = text;
    // textOf gives bare LF, so the CRs have to go before the two can be compared.
    std::erase(withoutCr, '\r');
    const std::string reading = textOf(play);
    // Guards the subtraction below: with a text shorter than the reading, the unsigned difference
    // would wrap to a huge position.
    ASSERT_GE(withoutCr.size(), reading.size());
    EXPECT_EQ(withoutCr.substr(withoutCr.size() - reading.size()), reading);
}

TEST(BmpEncode, ReadsBackPixelForPixelAtEitherDepth) {
    for (const std::int16_t depth : {std::int16_t{24}, std::int16_t{32}}) {
        SCOPED_TRACE(depth);
        Bitmap image;
        image.create(5, 3, depth);  // 5 pixels: rows need no padding at 32 bits, would at 24
        for (std::int32_t y = 0; y < 3; ++y) {
            // Each pixel gets its own colour, so swapped rows, columns or channels are noticed.
            // The largest parts, 160, 140 and 6, each fit in a byte.
            for (std::int32_t x = 0; x < 5; ++x) image.setPixel(x, y, (x * 40) << 16 | (y * 70) << 8 | (x + y));
        }
        const std::vector<std::uint8_t> bytes = encodeBmp32(image);
        // 14 bytes of file header and 40 of info header, then 5 × 3 pixels of 4 bytes: 114 in all,
        // whatever the depth of the source.
        EXPECT_EQ(bytes.size(), 54u + 5 * 3 * 4);
        Bitmap read;
        ASSERT_TRUE(read.loadFromBytes(bytes));
        ASSERT_EQ(read.width(), 5);
        ASSERT_EQ(read.height(), 3);
        for (std::int32_t y = 0; y < 3; ++y) {
            // The mask drops the fourth byte of a 32-bit pixel, so that only the colour is
            // compared.
            for (std::int32_t x = 0; x < 5; ++x)
                EXPECT_EQ(read.getPixel(x, y) & 0xFFFFFF, image.getPixel(x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace pelmora
