#include "command.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bmp_encode.h"
#include "inspection.h"
#include "synthetic_capture.h"

namespace pelmora::inspect {
namespace {

using pelmora::testing::CellLayout;

// A capture with two removable pairs and one tile that has no partner:
// kind 1 at (1, 1) and (2, 1), kind 2 at (5, 5) and (5, 7), kind 3 at (10, 10).
CellLayout twoPairsAndALoneTile() {
    CellLayout layout{};
    layout[static_cast<std::size_t>(cellIndex(1, 1) - 1)] = 1;
    layout[static_cast<std::size_t>(cellIndex(2, 1) - 1)] = 1;
    layout[static_cast<std::size_t>(cellIndex(5, 5) - 1)] = 2;
    layout[static_cast<std::size_t>(cellIndex(5, 7) - 1)] = 2;
    layout[static_cast<std::size_t>(cellIndex(10, 10) - 1)] = 3;
    return layout;
}

class InspectCommand : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pelmora-inspect-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    struct Run {
        int code;
        std::string out, err;
    };
    Run run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = runInspect(args, out, err);
        return {code, out.str(), err.str()};
    }
};

// A point of the JSON output. Appended piece by piece: GCC 12 warns on
// chains of + with a literal first.
std::string jsonPoint(std::int32_t x, std::int32_t y) {
    std::string point("[");
    point += std::to_string(x);
    point += ", ";
    point += std::to_string(y);
    point += "]";
    return point;
}

// For the board drawn dx, dy away from the usual place.
std::string expectedJson(std::int32_t dx = 0, std::int32_t dy = 0) {
    std::string board;
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        board += y == 1 ? "[" : ", [";
        for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
            std::int32_t id = 0;
            if (y == 1 && x <= 2) id = 1;
            if (x == 5 && (y == 5 || y == 7)) id = 2;
            if (x == 10 && y == 10) id = 3;
            board += (x == 1 ? "" : ", ") + std::to_string(id);
        }
        board += "]";
    }
    // Click points: the middles of the tiles, (31x - 4, 35y + 165) from the window's corner.
    std::string json("{\"offset\": ");
    json += jsonPoint(dx, dy);
    json += ", \"board\": [";
    json += board;
    json += "], \"pairs\": [{\"a\": [1, 1], \"b\": [2, 1], \"clickA\": ";
    json += jsonPoint(27 + dx, 200 + dy);
    json += ", \"clickB\": ";
    json += jsonPoint(58 + dx, 200 + dy);
    json += "}, {\"a\": [5, 5], \"b\": [5, 7], \"clickA\": ";
    json += jsonPoint(151 + dx, 340 + dy);
    json += ", \"clickB\": ";
    json += jsonPoint(151 + dx, 410 + dy);
    json += "}], \"remaining\": 1}\n";
    return json;
}

TEST_F(InspectCommand, JsonShowsTheBoardThePairsAndWhatIsLeft) {
    for (const int bits : {24, 32}) {
        for (const auto order : {pelmora::testing::RowOrder::BottomUp, pelmora::testing::RowOrder::TopDown}) {
            const std::string path = writeFile(
                "capture.bmp",
                pelmora::testing::encodeBmp(pelmora::testing::makeCapture(twoPairsAndALoneTile()), bits, order));
            const Run result = run({"--json", path});
            EXPECT_EQ(result.code, 0) << result.err;
            EXPECT_EQ(result.out, expectedJson()) << bits;
            EXPECT_EQ(result.err, "");
        }
    }
}

// A game that draws its board away from the usual place, up to the far
// corners of the range: the same grid is read, found there, and clicked there.
TEST_F(InspectCommand, ABoardDrawnAwayFromTheUsualPlaceIsFoundAndClickedThere) {
    const Bitmap plain = pelmora::testing::makeCapture(twoPairsAndALoneTile());
    for (const auto& [dx, dy] : {std::pair{15, 17}, std::pair{-15, -17}, std::pair{5, 0}, std::pair{0, 3}}) {
        Bitmap moved;
        moved.create(800, 600, 32);
        for (std::int32_t y = 0; y < 600; ++y)
            for (std::int32_t x = 0; x < 800; ++x) moved.setPixel(x, y, pelmora::testing::kBackground);
        moved.writePixels(dx, dy, 800, 600, 800, plain.row(0).data());
        const std::string path = writeFile("moved.bmp", pelmora::testing::encodeBmp(moved));
        const Run result = run({"--json", path});
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, expectedJson(dx, dy)) << dx << "," << dy;
    }
}

TEST_F(InspectCommand, TextShowsTheGridEachPairAndTheTilesLeft) {
    const std::string path =
        writeFile("capture.bmp", pelmora::testing::encodeBmp(pelmora::testing::makeCapture(twoPairsAndALoneTile())));
    const Run result = run({path});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("\n   1   1   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("1. (1, 1) and (2, 1), clicked at (27, 200) then (58, 200)\n"), std::string::npos);
    EXPECT_NE(result.out.find("2. (5, 5) and (5, 7), clicked at (151, 340) then (151, 410)\n"), std::string::npos);
    EXPECT_NE(result.out.find("Tiles left: 1\n"), std::string::npos);
}

TEST_F(InspectCommand, AFullBoardIsPlayedUntilNoPairConnects) {
    // 35 pictures laid out two by two, so that play can start and go on.
    CellLayout layout{};
    for (std::size_t i = 0; i < layout.size(); ++i) layout[i] = 1 + static_cast<std::int32_t>(i / 2 % 35);
    const std::optional<Inspection> inspection =
        inspectCapture(pelmora::testing::encodeBmp(pelmora::testing::makeCapture(layout)));
    ASSERT_TRUE(inspection);
    std::int32_t tiles = 0;
    for (const std::int32_t kind : layout) tiles += kind != 0;
    EXPECT_EQ(inspection->remaining, tiles - 2 * static_cast<std::int32_t>(inspection->pairs.size()));
    for (const RemovedPair& pair : inspection->pairs) {
        EXPECT_EQ(pair.clickA.x, 31 * pair.a.x - 4);
        EXPECT_EQ(pair.clickA.y, 35 * pair.a.y + 165);
        EXPECT_EQ(pair.clickB.x, 31 * pair.b.x - 4);
        EXPECT_EQ(pair.clickB.y, 35 * pair.b.y + 165);
        EXPECT_EQ(inspection->typeIds[static_cast<std::size_t>(pair.a.y - 1)][static_cast<std::size_t>(pair.a.x - 1)],
                  inspection->typeIds[static_cast<std::size_t>(pair.b.y - 1)][static_cast<std::size_t>(pair.b.x - 1)]);
    }
    EXPECT_GT(inspection->pairs.size(), 50u);
}

TEST_F(InspectCommand, AnEmptyBoardHasNoPairs) {
    const std::string path = writeFile(
        "empty.bmp", pelmora::testing::encodeBmp(pelmora::testing::makeCapture(pelmora::testing::emptyLayout())));
    const Run result = run({"--json", path});
    ASSERT_EQ(result.code, 0);
    EXPECT_NE(result.out.find("\"pairs\": [], \"remaining\": 0}"), std::string::npos) << result.out;
}

TEST_F(InspectCommand, FilesThatAreNoReadableCaptureAreRefusedWithExitCode2) {
    const std::vector<std::uint8_t> whole = pelmora::testing::encodeBmp(pelmora::testing::makeCapture({}));
    auto firstBytes = [&](std::size_t count) {
        return std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(count));
    };
    std::vector<std::uint8_t> eightBit = whole;
    eightBit[pelmora::testing::bmp_field::kBits] = 8;
    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {(dir / "missing.bmp").string(), "cannot open"},
        {writeFile("notes.txt", {'h', 'e', 'l', 'l', 'o'}), "is not a BMP image it can read"},
        {writeFile("empty.bmp", {}), "is not a BMP image it can read"},
        {writeFile("eight-bit.bmp", eightBit), "is not a BMP image it can read"},
        {writeFile("headers-cut.bmp", firstBytes(30)), "is truncated: it ends inside its own BMP headers"},
        {writeFile("half.bmp", firstBytes(whole.size() / 2)),
         "is truncated: its headers announce 800 x 600 pixels in 1920054 bytes, the file has 960027"},
        {writeFile("one-byte-short.bmp", firstBytes(whole.size() - 1)), "the file has 1920053"},
    };
    for (const Case& c : cases) {
        const Run result = run({"--json", c.path});
        EXPECT_EQ(result.code, 2) << c.path;
        EXPECT_EQ(result.out, "") << c.path;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(std::filesystem::path(c.path).filename().string()), std::string::npos) << result.err;
    }
}

// The top-left width x height part of a capture.
Bitmap cropped(const Bitmap& capture, std::int32_t width, std::int32_t height) {
    Bitmap part;
    part.create(width, height, capture.bitDepth());
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) part.setPixel(x, y, capture.getPixel(x, y));
    }
    return part;
}

TEST_F(InspectCommand, PicturesThatDoNotCoverTheBoardAreRefusedRatherThanReadAsBlack) {
    // The last tile, (19, 11), is read from (572, 535) to (597, 564).
    const Bitmap capture = pelmora::testing::makeCapture(twoPairsAndALoneTile());
    struct Size {
        std::int32_t width, height;
    };
    for (const Size size : {Size{597, 565}, Size{598, 564}, Size{320, 200}, Size{800, 184}}) {
        const std::string path =
            writeFile("small.bmp", pelmora::testing::encodeBmp(cropped(capture, size.width, size.height)));
        const Run result = run({"--json", path});
        const std::string dimensions = std::to_string(size.width) + " x " + std::to_string(size.height);
        EXPECT_EQ(result.code, 2) << dimensions;
        EXPECT_EQ(result.out, "") << dimensions;
        EXPECT_NE(result.err.find("small.bmp does not cover the board: it is " + dimensions + " pixels"),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find("must be at least 598 x 565"), std::string::npos) << result.err;
    }
}

TEST_F(InspectCommand, APictureJustCoveringTheBoardOrWithBytesAfterItReadsLikeTheWholeWindow) {
    const Bitmap capture = pelmora::testing::makeCapture(twoPairsAndALoneTile());
    std::vector<std::uint8_t> trailed = pelmora::testing::encodeBmp(capture);
    trailed.insert(trailed.end(), 1000, 0xAB);
    const std::string paths[] = {
        writeFile("just-the-board.bmp", pelmora::testing::encodeBmp(cropped(capture, 598, 565))),
        writeFile("trailed.bmp", trailed),
    };
    for (const std::string& path : paths) {
        const Run result = run({"--json", path});
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, expectedJson()) << path;
        EXPECT_EQ(result.err, "");
    }
}

// Nothing but a regular file is read, and nothing waits: a FIFO with no
// writer would block an open() for ever, and a device never ends.
TEST_F(InspectCommand, AFolderPipeOrDeviceIsRefusedAtOnceWithExitCode2) {
    std::vector<std::string> paths{dir.string()};
#ifndef _WIN32
    const std::string fifo = (dir / "capture.bmp").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    paths.push_back(fifo);
    paths.emplace_back("/dev/zero");
#else
    paths.push_back("NUL");
#endif
    for (const std::string& path : paths) {
        const Run result = run({"--json", path});
        EXPECT_EQ(result.code, 2) << path;
        EXPECT_EQ(result.out, "") << path;
        EXPECT_NE(result.err.find(path + " is not a regular file"), std::string::npos) << result.err;
    }
}

// A header may claim the largest picture there is, 16384 x 16384, in a
// sparse file of 1 GiB; only the board's rows are read, from wherever the
// row order puts them (a bottom-up file keeps the top rows at its end).
TEST_F(InspectCommand, AHugePictureIsReadOnlyWhereTheBoardLies) {
    constexpr std::int32_t kSide = 16384;
    const Bitmap capture = pelmora::testing::makeCapture(twoPairsAndALoneTile());
    using pelmora::testing::RowOrder;
    struct Case {
        int bits;
        RowOrder order;
    };
    for (const Case c : {Case{32, RowOrder::BottomUp}, Case{32, RowOrder::TopDown}, Case{24, RowOrder::BottomUp},
                         Case{24, RowOrder::TopDown}}) {
        const int bits = c.bits;
        const RowOrder order = c.order;
        const std::size_t stride = kSide * static_cast<std::size_t>(bits / 8);
        const std::vector<std::uint8_t> small =
            pelmora::testing::encodeBmp(capture, bits, pelmora::testing::RowOrder::TopDown);
        const std::size_t smallStride = static_cast<std::size_t>(capture.width()) * static_cast<std::size_t>(bits / 8);
        const std::filesystem::path path = dir / "huge.bmp";
        std::vector<std::uint8_t> headers(small.begin(), small.begin() + pelmora::testing::bmp_field::kHeadersEnd);
        pelmora::testing::putLe(headers, pelmora::testing::bmp_field::kWidth, kSide, 4);
        const std::int32_t height = order == pelmora::testing::RowOrder::TopDown ? -kSide : kSide;
        pelmora::testing::putLe(headers, pelmora::testing::bmp_field::kHeight, static_cast<std::uint32_t>(height), 4);
        {
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(headers.data()), static_cast<std::streamsize>(headers.size()));
        }
        std::filesystem::resize_file(path, pelmora::testing::bmp_field::kHeadersEnd + stride * kSide);
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        for (std::size_t y = 0; y < static_cast<std::size_t>(capture.height()); ++y) {
            const std::size_t stored = order == pelmora::testing::RowOrder::TopDown ? y : kSide - 1 - y;
            file.seekp(static_cast<std::streamoff>(pelmora::testing::bmp_field::kHeadersEnd + stored * stride));
            file.write(reinterpret_cast<const char*>(small.data() + pelmora::testing::bmp_field::kHeadersEnd +
                                                     y * smallStride),
                       static_cast<std::streamsize>(smallStride));
        }
        file.close();
        const Run result = run({"--json", path.string()});
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, expectedJson()) << bits << " bits";
        std::filesystem::remove(path);
    }
}

// On Windows the name must reach the system as UTF-16: through the ANSI code
// page a name like this one is lost on any but a Chinese system.
TEST_F(InspectCommand, AChineseFileNameOpens) {
    const std::u8string name = u8"棋盘.bmp";
    const std::filesystem::path path = dir / name;
    const std::vector<std::uint8_t> bytes =
        pelmora::testing::encodeBmp(pelmora::testing::makeCapture(twoPairsAndALoneTile()));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::u8string utf8 = path.u8string();
    const Run result = run({"--json", std::string(utf8.begin(), utf8.end())});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, expectedJson());
}

TEST_F(InspectCommand, WrongArgumentsPrintUsageWithExitCode2) {
    const std::vector<std::vector<std::string>> wrong = {
        {}, {"--json"}, {"--color", "a.bmp"}, {"a.bmp", "b.bmp"}, {""}};
    for (const auto& args : wrong) {
        const Run result = run(args);
        EXPECT_EQ(result.code, 2) << args.size();
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind("Usage: pelmora-inspect", 0), 0u) << result.err;
    }
    const Run help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("Usage: pelmora-inspect", 0), 0u);
}

}  // namespace
}  // namespace pelmora::inspect
