/*
 * Pins down Bitmap through its public calls: creating, reserving, reading and writing pixels,
 * exporting to bytes and loading BMP files. Many checks lean on exportData(), which carries size,
 * depth and pixels, so "unchanged" becomes a single comparison; the export tests establish that
 * property for the others. The loading tests start from a file made by encodeBmp, alter header
 * fields or random bytes, and expect either a correct picture or a refusal that leaves the image
 * as it was.
 */
#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bmp_encode.h"

namespace pelmora {
namespace {

using testing::encodeBmp;
using testing::putLe;
using testing::RowOrder;
namespace field = testing::bmp_field;

using Bytes = std::vector<std::uint8_t>;

// A small image whose every pixel differs, so a misplaced row or column shows.
Bitmap patterned(std::int32_t width, std::int32_t height, std::int16_t depth) {
    // In small images each colour stays within its byte: pixel (2, 1) is red 83, green 57, blue
    // 13. At 800 x 600 the terms run past 255 and spill into the byte above.
    Bitmap image;
    image.create(width, height, depth);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x)
            image.setPixel(x, y, (x * 40 + 3) << 16 | (y * 50 + 7) << 8 | (x * y + 11));
    }
    return image;
}

void expectSamePixels(const Bitmap& actual, const Bitmap& expected) {
    // ASSERT leaves just this function, so the calling test goes on after a failure. Depth is not
    // compared, which lets a 24-bit source be held against a 32-bit load.
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    for (std::int32_t y = 0; y < expected.height(); ++y) {
        for (std::int32_t x = 0; x < expected.width(); ++x) {
            ASSERT_EQ(actual.getPixel(x, y), expected.getPixel(x, y)) << "at " << x << "," << y;
        }
    }
}

TEST(Bitmap, NewImageIsEmptyWithDepth32AndExportsItsHeaderOnly) {
    const Bitmap image;
    EXPECT_EQ(image.width(), 0);
    EXPECT_EQ(image.height(), 0);
    EXPECT_EQ(image.bitDepth(), 32);
    EXPECT_EQ(image.getPixel(0, 0), Bitmap::kOutsideColour);
    // Width and height take four bytes each and the depth two, lowest byte first; with no pixels
    // these 10 bytes are the whole export.
    EXPECT_EQ(image.exportData(), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 32, 0}));
}

TEST(Bitmap, CreateMakesABlackImageOfThatSizeAndDepth) {
    // Starts from a patterned image to show that create clears old pixels.
    Bitmap image = patterned(3, 2, 32);
    ASSERT_TRUE(image.create(26, 30, 24));
    EXPECT_EQ(image.width(), 26);
    EXPECT_EQ(image.height(), 30);
    EXPECT_EQ(image.bitDepth(), 24);
    for (std::int32_t y = 0; y < 30; ++y) {
        for (std::int32_t x = 0; x < 26; ++x) ASSERT_EQ(image.getPixel(x, y), 0);
    }
}

TEST(Bitmap, CreateRefusesImpossibleRequestsAndKeepsTheImage) {
    struct Case {
        std::int32_t width, height;
        std::int16_t depth;
    };
    // 16385 is just past the cap on a side. The last three cases have a good size but a depth
    // other than 24 or 32.
    for (const Case& c : {Case{-1, 5, 32}, Case{5, -1, 32}, Case{16385, 1, 32}, Case{1, 16385, 32},
                          Case{INT_MIN, INT_MIN, 32}, Case{4, 4, 16}, Case{4, 4, 0}, Case{4, 4, -32}}) {
        // No request has this image's depth of 24, so a create that gave up halfway would show in
        // the export.
        Bitmap image = patterned(3, 2, 24);
        const Bytes before = image.exportData();
        EXPECT_FALSE(image.create(c.width, c.height, c.depth)) << c.width << "x" << c.height << "@" << c.depth;
        EXPECT_EQ(image.exportData(), before);
    }
}

// Reserving keeps the picture, and a later create of the reserved size
// writes into the storage already there instead of allocating.
TEST(Bitmap, ReserveKeepsTheImageAndACreateOfThatSizeReusesTheStorage) {
    Bitmap image;
    image.create(3, 2, 24);
    image.setPixel(2, 1, 0x123456);
    const std::vector<std::uint8_t> before = image.exportData();
    image.reserve(800, 600);
    EXPECT_EQ(image.exportData(), before);
    // Taken after reserve, which may move the pixels. The image is still 3 x 2, so row 0 exists.
    const std::uint32_t* storage = image.row(0).data();
    ASSERT_TRUE(image.create(800, 600, 32));
    // The same address means create did not allocate. Reused storage may still hold old pixels, so
    // create must blacken it: (2, 1) was 0x123456.
    EXPECT_EQ(image.row(0).data(), storage);
    EXPECT_EQ(image.getPixel(2, 1), 0);
    image.reserve(-1, 5);  // impossible sizes change nothing
    EXPECT_EQ(image.width(), 800);
}

TEST(Bitmap, PixelsOutsideReadAsTheFixedColourAndIgnoreWrites) {
    Bitmap image = patterned(4, 3, 32);
    const Bytes before = image.exportData();
    struct Point {
        std::int32_t x, y;
    };
    // One step past each edge, then values so far out that an index computed before the range
    // check could overflow.
    for (const Point p : {Point{-1, 0}, Point{0, -1}, Point{4, 0}, Point{0, 3}, Point{4, 3}, Point{INT_MIN, 0},
                          Point{0, INT_MAX}, Point{INT_MAX, INT_MIN}}) {
        EXPECT_EQ(image.getPixel(p.x, p.y), Bitmap::kOutsideColour) << p.x << "," << p.y;
        image.setPixel(p.x, p.y, 0x123456);
    }
    EXPECT_EQ(image.exportData(), before);
}

TEST(Bitmap, ARowHoldsThePixelsGetPixelReadsAndNothingOutsideTheImage) {
    for (const std::int16_t depth : {std::int16_t{24}, std::int16_t{32}}) {
        Bitmap image = patterned(5, 3, depth);
        // The top byte 0xAB is kept at 32 bits and dropped at 24; a row showing the raw value at
        // 24 bits would disagree with getPixel.
        image.setPixel(4, 2, static_cast<std::int32_t>(0xAB123456u));
        for (std::int32_t y = 0; y < 3; ++y) {
            const std::span<const std::uint32_t> row = image.row(y);
            ASSERT_EQ(row.size(), 5u);
            for (std::int32_t x = 0; x < 5; ++x) {
                EXPECT_EQ(row[static_cast<std::size_t>(x)], static_cast<std::uint32_t>(image.getPixel(x, y)))
                    << depth << " " << x << "," << y;
            }
        }
        // A row outside the image is an empty span, not an error, so a caller must look at its
        // size before indexing.
        for (const std::int32_t y : {-1, 3, INT_MIN, INT_MAX}) EXPECT_TRUE(image.row(y).empty()) << y;
    }
    EXPECT_TRUE(Bitmap{}.row(0).empty());
}

TEST(Bitmap, A24BitImageKeepsOnlyRedGreenAndBlue) {
    Bitmap deep = patterned(1, 1, 32);
    Bitmap shallow = patterned(1, 1, 24);
    deep.setPixel(0, 0, static_cast<std::int32_t>(0xAB123456u));
    shallow.setPixel(0, 0, static_cast<std::int32_t>(0xAB123456u));
    EXPECT_EQ(static_cast<std::uint32_t>(deep.getPixel(0, 0)), 0xAB123456u);
    EXPECT_EQ(shallow.getPixel(0, 0), 0x123456);
}

TEST(BitmapExport, HasSizeDepthThenPixelsRowByRowLittleEndian) {
    Bitmap image;
    image.create(2, 2, 24);
    image.setPixel(0, 0, 0x010203);
    image.setPixel(1, 0, 0x040506);
    image.setPixel(0, 1, 0x070809);
    image.setPixel(1, 1, 0x0A0B0C);
    // A pixel takes four bytes at 24 bits too, lowest first: 0x010203 becomes 3, 2, 1, 0. The
    // whole is 10 + 4 * 4 = 26 bytes.
    EXPECT_EQ(image.exportData(), (Bytes{2, 0, 0, 0, 2, 0, 0, 0, 24, 0,  //
                                         3, 2, 1, 0, 6, 5, 4, 0, 9,  8, 7, 0, 12, 11, 10, 0}));
}

TEST(BitmapExport, EqualImagesGiveEqualBytesAndAnyDifferentPixelChangesThem) {
    const Bitmap original = patterned(5, 4, 32);
    EXPECT_EQ(patterned(5, 4, 32).exportData(), original.exportData());
    for (std::int32_t y = 0; y < 4; ++y) {
        for (std::int32_t x = 0; x < 5; ++x) {
            // One bit in each byte of a pixel. The last lies in the top byte, which is why the
            // images are 32 bits deep: at 24 that change would be dropped.
            for (const std::uint32_t flip : {0x1u, 0x100u, 0x10000u, 0x1000000u}) {
                Bitmap changed = patterned(5, 4, 32);
                changed.setPixel(x, y,
                                 static_cast<std::int32_t>(static_cast<std::uint32_t>(changed.getPixel(x, y)) ^ flip));
                EXPECT_NE(changed.exportData(), original.exportData()) << x << "," << y << " ^" << flip;
            }
        }
    }
}

TEST(BitmapExport, SizeAndDepthArePartOfTheBytes) {
    // All three are black with six pixels, so any difference in the bytes comes from the header.
    Bitmap wide, tall, shallow;
    wide.create(3, 2, 32);
    tall.create(2, 3, 32);
    shallow.create(3, 2, 24);
    EXPECT_NE(wide.exportData(), tall.exportData());
    EXPECT_NE(wide.exportData(), shallow.exportData());
}

// --- Loading BMP files ---------------------------------------------------

struct RoundTrip {
    std::int32_t width, height;
    int bits;
    RowOrder order;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundTrip; failing parameters then print as text instead of raw bytes.
void PrintTo(const RoundTrip& r, std::ostream* os) {
    *os << r.width << " x " << r.height << ", " << r.bits << " bits, "
        << (r.order == RowOrder::BottomUp ? "bottom-up" : "top-down");
}

class BitmapLoad : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(BitmapLoad, GivesBackEveryPixelWithTheFilesSizeAndDepth) {
    const RoundTrip c = GetParam();
    // Drawn at 24 bits because loading clears a pixel's top byte even from a 32-bit file. At 800 x
    // 600 the pattern reaches into that byte, and a 32-bit source would keep it and not match.
    const Bitmap source = patterned(c.width, c.height, 24);
    Bitmap loaded;
    ASSERT_TRUE(loaded.loadFromBytes(encodeBmp(source, c.bits, c.order)));
    EXPECT_EQ(loaded.bitDepth(), c.bits);
    expectSamePixels(loaded, source);
}

// Widths 1..4 at 24 bits cover every amount of row padding.
INSTANTIATE_TEST_SUITE_P(
    SizesDepthsAndRowOrders, BitmapLoad,
    ::testing::Values(RoundTrip{1, 1, 24, RowOrder::BottomUp}, RoundTrip{2, 3, 24, RowOrder::BottomUp},
                      RoundTrip{3, 2, 24, RowOrder::TopDown}, RoundTrip{4, 5, 24, RowOrder::BottomUp},
                      RoundTrip{5, 4, 24, RowOrder::TopDown}, RoundTrip{1, 1, 32, RowOrder::BottomUp},
                      RoundTrip{7, 3, 32, RowOrder::BottomUp}, RoundTrip{7, 3, 32, RowOrder::TopDown},
                      RoundTrip{800, 600, 32, RowOrder::BottomUp}, RoundTrip{800, 600, 24, RowOrder::TopDown}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) {
        // GoogleTest wants unique names of letters, digits and underscores: {5, 4, 24, TopDown}
        // becomes 5x4_24bit_TopDown.
        const RoundTrip& c = info.param;
        return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" + std::to_string(c.bits) + "bit_" +
               (c.order == RowOrder::TopDown ? "TopDown" : "BottomUp");
    });

TEST(BitmapLoadFormats, Ignores32BitPixelsReservedByte) {
    Bitmap source = patterned(2, 1, 32);
    Bytes file = encodeBmp(source, 32);
    // A pixel is stored as blue, green, red and a reserved byte, so offsets 3 and 7 are the fourth
    // bytes of the two pixels. The source's top bytes are 0, so the loader must drop these values
    // to match.
    file[field::kHeadersEnd + 3] = 0xFF;
    file[field::kHeadersEnd + 7] = 0x80;
    Bitmap loaded;
    ASSERT_TRUE(loaded.loadFromBytes(file));
    EXPECT_EQ(loaded.getPixel(0, 0), source.getPixel(0, 0));
    EXPECT_EQ(loaded.getPixel(1, 0), source.getPixel(1, 0));
}

// Moves the pixels back to make room for a larger info header (V4 = 108,
// V5 = 124) or for the three masks after a plain one.
Bytes withGapAfterInfoHeader(const Bytes& file, std::size_t gap, std::uint32_t infoSize) {
    // The gap is zero-filled, so any header fields it adds read as 0.
    Bytes out(file.size() + gap, 0);
    for (std::size_t i = 0; i < file.size(); ++i) out[i < field::kHeadersEnd ? i : i + gap] = file[i];
    // The pixel offset must follow the move: with 54 bytes of headers and a gap of 12 it becomes
    // 66. The file-size field stays as encodeBmp wrote it.
    putLe(out, field::kPixelOffset, static_cast<std::uint32_t>(field::kHeadersEnd + gap), 4);
    putLe(out, field::kInfoSize, infoSize, 4);
    return out;
}

void putStandardMasks(Bytes& file) {
    // Compression 3 announces bit fields. The masks overwrite the 12 bytes after the 40-byte info
    // header, so there must be a gap there or pixels are lost. V4 and V5 headers keep their masks
    // at that same place.
    putLe(file, field::kCompression, 3, 4);
    putLe(file, field::kHeadersEnd, 0x00FF0000, 4);
    putLe(file, field::kHeadersEnd + 4, 0x0000FF00, 4);
    putLe(file, field::kHeadersEnd + 8, 0x000000FF, 4);
}

TEST(BitmapLoadFormats, ReadsLargerInfoHeadersAndStandardBitFields) {
    const Bitmap source = patterned(3, 2, 32);
    const Bytes plain = encodeBmp(source, 32);
    Bytes masksAfterInfo = withGapAfterInfoHeader(plain, 12, 40);
    putStandardMasks(masksAfterInfo);
    Bytes v5 = withGapAfterInfoHeader(plain, 124 - 40, 124);
    Bytes v5Masks = v5;
    putStandardMasks(v5Masks);
    const Bytes v4 = withGapAfterInfoHeader(plain, 108 - 40, 108);
    for (const Bytes* file : std::initializer_list<const Bytes*>{&masksAfterInfo, &v4, &v5, &v5Masks}) {
        Bitmap loaded;
        ASSERT_TRUE(loaded.loadFromBytes(*file));
        expectSamePixels(loaded, source);
    }
}

TEST(BitmapLoadFormats, ALoadedImageCanBeLoadedOverAndRecreated) {
    Bitmap image;
    // Large, then small at another depth, then large again: size and depth must follow the latest
    // call, and the final create must not bring back pixels of the first load.
    ASSERT_TRUE(image.loadFromBytes(encodeBmp(patterned(800, 600, 24), 24)));
    ASSERT_TRUE(image.loadFromBytes(encodeBmp(patterned(3, 2, 24), 32)));
    EXPECT_EQ(image.bitDepth(), 32);
    expectSamePixels(image, patterned(3, 2, 24));
    ASSERT_TRUE(image.create(800, 600, image.bitDepth()));
    EXPECT_EQ(image.getPixel(799, 599), 0);
}

// --- Damaged and hostile input --------------------------------------------

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};

void setU32(Bytes& file, std::size_t at, std::uint32_t value) { putLe(file, at, value, 4); }
void setU16(Bytes& file, std::size_t at, std::uint32_t value) { putLe(file, at, value, 2); }

// Written for a valid 5 x 3 file at 24 bits. Similar entries reach different rules: width 16385
// breaks the cap, while 16384 is within it and fails because the file is too short. Height INT_MIN
// has no positive counterpart in 32 bits, so it can't be turned round like an ordinary top-down
// height. Bit fields are refused here because they need 32 bits per pixel.
std::vector<Damage> damages() {
    return {
        {"empty", [](Bytes& f) { f.clear(); }},
        {"signature only", [](Bytes& f) { f.resize(2); }},
        {"file header only", [](Bytes& f) { f.resize(14); }},
        {"info header cut short", [](Bytes& f) { f.resize(53); }},
        {"last pixel byte missing", [](Bytes& f) { f.pop_back(); }},
        {"all pixels missing", [](Bytes& f) { f.resize(field::kHeadersEnd); }},
        {"wrong signature", [](Bytes& f) { f[0] = 'P'; }},
        {"core header (12 bytes)", [](Bytes& f) { setU32(f, field::kInfoSize, 12); }},
        {"info size 0", [](Bytes& f) { setU32(f, field::kInfoSize, 0); }},
        {"info size past the file", [](Bytes& f) { setU32(f, field::kInfoSize, 124); }},
        {"info size 4 GiB", [](Bytes& f) { setU32(f, field::kInfoSize, 0xFFFFFFFF); }},
        {"width 0", [](Bytes& f) { setU32(f, field::kWidth, 0); }},
        {"negative width", [](Bytes& f) { setU32(f, field::kWidth, static_cast<std::uint32_t>(-3)); }},
        {"width INT_MIN", [](Bytes& f) { setU32(f, field::kWidth, 0x80000000u); }},
        {"width over the cap", [](Bytes& f) { setU32(f, field::kWidth, 16385); }},
        {"width larger than the data", [](Bytes& f) { setU32(f, field::kWidth, 16384); }},
        {"height 0", [](Bytes& f) { setU32(f, field::kHeight, 0); }},
        {"height INT_MIN", [](Bytes& f) { setU32(f, field::kHeight, 0x80000000u); }},
        {"height INT_MAX", [](Bytes& f) { setU32(f, field::kHeight, 0x7FFFFFFFu); }},
        {"height over the cap", [](Bytes& f) { setU32(f, field::kHeight, 16385); }},
        {"top-down height over the cap",
         [](Bytes& f) { setU32(f, field::kHeight, static_cast<std::uint32_t>(-16385)); }},
        {"height larger than the data", [](Bytes& f) { setU32(f, field::kHeight, 16384); }},
        {"largest size, no data",
         [](Bytes& f) {
             // Both sides are within the cap, but the pixels would take 16384 * 3 * 16384 bytes,
             // or 768 MiB, so the refusal must come from the file's length.
             setU32(f, field::kWidth, 16384);
             setU32(f, field::kHeight, 16384);
         }},
        {"0 planes", [](Bytes& f) { setU16(f, field::kPlanes, 0); }},
        {"1 bit per pixel", [](Bytes& f) { setU16(f, field::kBits, 1); }},
        {"8 bits per pixel", [](Bytes& f) { setU16(f, field::kBits, 8); }},
        {"16 bits per pixel", [](Bytes& f) { setU16(f, field::kBits, 16); }},
        {"0 bits per pixel", [](Bytes& f) { setU16(f, field::kBits, 0); }},
        {"48 bits per pixel", [](Bytes& f) { setU16(f, field::kBits, 48); }},
        {"RLE8", [](Bytes& f) { setU32(f, field::kCompression, 1); }},
        {"RLE4", [](Bytes& f) { setU32(f, field::kCompression, 2); }},
        {"JPEG inside", [](Bytes& f) { setU32(f, field::kCompression, 4); }},
        {"PNG inside", [](Bytes& f) { setU32(f, field::kCompression, 5); }},
        {"bit fields at 24 bits", [](Bytes& f) { setU32(f, field::kCompression, 3); }},
        {"unknown compression", [](Bytes& f) { setU32(f, field::kCompression, 0xFFFFFFFF); }},
        {"pixel offset past the file",
         [](Bytes& f) { setU32(f, field::kPixelOffset, static_cast<std::uint32_t>(f.size())); }},
        {"pixel offset 4 GiB", [](Bytes& f) { setU32(f, field::kPixelOffset, 0xFFFFFFFF); }},
        {"pixel offset inside the headers", [](Bytes& f) { setU32(f, field::kPixelOffset, 14); }},
        {"pixel offset 0", [](Bytes& f) { setU32(f, field::kPixelOffset, 0); }},
    };
}

void expectRejectedAndUnchanged(const Bytes& file, const std::string& what) {
    Bitmap image = patterned(3, 2, 24);
    const Bytes before = image.exportData();
    EXPECT_FALSE(image.loadFromBytes(file)) << what;
    EXPECT_EQ(image.bitDepth(), 24) << what;
    EXPECT_EQ(image.exportData(), before) << what;
    // Still usable afterwards.
    EXPECT_TRUE(image.create(2, 2, 32)) << what;
    // A create and a write must still work after a refusal, which shows that size and storage
    // still belong together.
    image.setPixel(1, 1, 5);
    EXPECT_EQ(image.getPixel(1, 1), 5) << what;
}

TEST(BitmapLoadDamaged, EveryDamagedFileIsRejectedAndLeavesTheImageAsItWas) {
    const Bytes valid = encodeBmp(patterned(5, 3, 24), 24);
    for (const Damage& damage : damages()) {
        // A new copy for each damage, so they don't add up.
        Bytes file = valid;
        damage.apply(file);
        expectRejectedAndUnchanged(file, damage.name);
    }
}

TEST(BitmapLoadDamaged, BitFieldsNeedTheStandardMasksAndTheRoomForThem) {
    const Bytes plain = encodeBmp(patterned(3, 2, 32), 32);
    Bytes swapped = withGapAfterInfoHeader(plain, 12, 40);
    putStandardMasks(swapped);
    // The masks have their room, but red and blue have changed places. The loader must refuse
    // this, not load the picture with the two colours exchanged.
    setU32(swapped, field::kHeadersEnd, 0x000000FF);
    setU32(swapped, field::kHeadersEnd + 8, 0x00FF0000);
    expectRejectedAndUnchanged(swapped, "red and blue masks swapped");

    Bytes noRoom = plain;  // masks claimed but the pixels start right after the info header
    // The masks land on the first 12 of the 24 pixel bytes, while the pixel offset still points
    // there.
    putStandardMasks(noRoom);
    expectRejectedAndUnchanged(noRoom, "pixels overlap the masks");

    Bytes cut = withGapAfterInfoHeader(plain, 12, 40);
    putStandardMasks(cut);
    // Leaves the first mask and half of the second.
    cut.resize(field::kHeadersEnd + 6);
    expectRejectedAndUnchanged(cut, "file ends inside the masks");
}

// Random damage to a valid file, the way a fuzzer would try it: whatever the
// loader decides, it must not touch memory it does not own (the sanitizers
// watch), and a success must give a consistent image.
TEST(BitmapLoadDamaged, SurvivesThousandsOfRandomMutations) {
    const Bytes seeds[] = {encodeBmp(patterned(5, 3, 24), 24), encodeBmp(patterned(4, 4, 24), 32, RowOrder::TopDown)};
    // The fixed seed gives the same files on each run, so the round in a failure message can be
    // reproduced.
    std::mt19937 random(20261213);
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        Bytes file = seeds[round % 2];
        // The edits build on one another, so one may meet a file that an earlier one emptied;
        // hence the size checks below.
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            switch (random() % 5) {
                case 0: file.resize(random() % (file.size() + 1)); break;
                case 1: file.push_back(static_cast<std::uint8_t>(random())); break;
                case 2:  // header bytes matter most
                    // The first 70 bytes take in both headers and the place of the three masks,
                    // which ends at 54 + 12 = 66.
                    if (!file.empty())
                        file[random() % std::min<std::size_t>(file.size(), 70)] = static_cast<std::uint8_t>(random());
                    break;
                case 3:
                    if (!file.empty()) file[random() % file.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                    break;
                default:  // a whole field to an extreme
                    // The last of the eight offsets is 2 + 4 * 7 = 30 and four bytes are written,
                    // so the file needs at least 34.
                    if (file.size() >= 34) {
                        const std::uint32_t extremes[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 16384, 16385};
                        putLe(file, 2 + 4 * (random() % 8), extremes[random() % 7], 4);
                    }
            }
        }
        // New in each round, because an accepted file replaces the picture and a refusal is judged
        // against a known one.
        Bitmap image = patterned(2, 2, 32);
        const Bytes before = image.exportData();
        if (image.loadFromBytes(file)) {
            ++accepted;
            ASSERT_GT(image.width(), 0);
            ASSERT_GT(image.height(), 0);
            ASSERT_TRUE(image.bitDepth() == 24 || image.bitDepth() == 32);
            // Ties the export to the reported size: 10 header bytes and 4 per pixel at either
            // depth. The product is formed in size_t, so large sides don't overflow an int.
            ASSERT_EQ(image.exportData().size(), 10 + 4 * static_cast<std::size_t>(image.width()) * image.height());
            (void)image.getPixel(image.width() - 1, image.height() - 1);
        } else {
            ASSERT_EQ(image.exportData(), before) << "round " << round;
        }
    }
    // Some mutations only touch pixels or padding; they must still load.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace pelmora
