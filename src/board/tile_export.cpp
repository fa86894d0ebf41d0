#include "board/tile_export.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelmora {

namespace {

static_assert(std::endian::native == std::endian::little,
              "pixels are copied to the export as they lie in memory, which must be little-endian");
static_assert(kTileRowSize == 6 * 16 + 8, "a tile row is copied as six 16-byte runs and one 8-byte run");

constexpr std::size_t kWordsPerRow = kTileRowSize / 8;  // 13
constexpr std::size_t kHashedRowCount = (kTileHeight - 1 - kFirstHashedRow) / kHashedRowStep + 1;

std::uint64_t mix(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDull;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ull;
    value ^= value >> 33;
    return value;
}

// Fixed pseudo-random keys (splitmix64), one per hashed 8-byte word.
constexpr std::array<std::uint64_t, kHashedRowCount * kWordsPerRow> makeKeys() {
    std::array<std::uint64_t, kHashedRowCount * kWordsPerRow> keys{};
    std::uint64_t state = 0x5DEECE66Dull;
    for (std::uint64_t& key : keys) {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        key = z ^ (z >> 31);
    }
    return keys;
}
constexpr auto kKeys = makeKeys();

// A tile's pixels as rows of kTileRowSize bytes, `stride` bytes apart: in a
// capture (still to be masked to its depth) or in an export (already masked).
struct TileRows {
    const std::uint8_t* top;
    std::size_t stride;
    std::uint32_t mask;
};

std::uint32_t exportMask(const Bitmap& image) { return image.bitDepth() == 24 ? 0x00FFFFFFu : 0xFFFFFFFFu; }

// Where the tile's rows lie in the capture, when all of them lie inside it.
bool findRows(const Bitmap& image, GridPoint topLeft, TileRows& rows) {
    if (topLeft.x < 0 || topLeft.y < 0 || topLeft.x > image.width() - kTileWidth ||
        topLeft.y > image.height() - kTileHeight) {
        return false;
    }
    const auto* first = reinterpret_cast<const std::uint8_t*>(image.row(topLeft.y).data() + topLeft.x);
    const auto* second = reinterpret_cast<const std::uint8_t*>(image.row(topLeft.y + 1).data() + topLeft.x);
    // Rows are stored one after another; the step is measured, not assumed.
    rows = {first, static_cast<std::size_t>(second - first), exportMask(image)};
    return true;
}

TileRows pixelRowsOf(const std::uint8_t* exported) { return {exported + kTileHeaderSize, kTileRowSize, 0xFFFFFFFFu}; }

void writeHeader(std::int16_t depth, std::uint8_t* out) {
    const std::uint32_t width = kTileWidth;
    const std::uint32_t height = kTileHeight;
    const auto depthBits = static_cast<std::uint16_t>(depth);
    std::memcpy(out, &width, 4);
    std::memcpy(out + 4, &height, 4);
    std::memcpy(out + 8, &depthBits, 2);
}

#if defined(__SSE2__)

__m128i load16(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }
// The upper half is zero, so a hashed 8-byte run adds 0 * 0 in that lane.
__m128i load8(const void* at) { return _mm_loadl_epi64(static_cast<const __m128i*>(at)); }

// The NH sum of two words at once, one per 64-bit lane.
class NhSum {
public:
    void add(__m128i words, __m128i keys) {
        const __m128i halves = _mm_add_epi32(words, keys);
        sum_ = _mm_add_epi64(sum_, _mm_mul_epu32(halves, _mm_srli_epi64(halves, 32)));
    }
    std::uint64_t total() const {
        std::uint64_t lanes[2];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), sum_);
        return lanes[0] + lanes[1];
    }

private:
    __m128i sum_ = _mm_setzero_si128();
};

std::uint64_t hashRows(TileRows rows) {
    const __m128i mask = _mm_set1_epi32(static_cast<std::int32_t>(rows.mask));
    NhSum sum;
    const std::uint64_t* keys = kKeys.data();
    const std::uint8_t* row = rows.top + kFirstHashedRow * rows.stride;
    for (std::size_t hashed = 0; hashed < kHashedRowCount; ++hashed) {
        for (std::size_t run = 0; run < 6; ++run) {
            sum.add(_mm_and_si128(load16(row + 16 * run), mask), load16(keys + 2 * run));
        }
        sum.add(_mm_and_si128(load8(row + 96), mask), load8(keys + 12));
        keys += kWordsPerRow;
        row += kHashedRowStep * rows.stride;
    }
    return mix(sum.total());
}

// Copies the rows, masked, to out; with kCompare also compares the copy with
// the pixel bytes at likely, collecting every difference on the way. A 32-bit
// capture's mask keeps every bit, so it is left out there.
template <bool kCompare, bool kMasked>
bool copyRows(TileRows rows, std::uint8_t* out, const std::uint8_t* likely) {
    const __m128i mask = _mm_set1_epi32(static_cast<std::int32_t>(rows.mask));
    const auto masked = [&mask](__m128i pixels) { return kMasked ? _mm_and_si128(pixels, mask) : pixels; };
    __m128i differences = _mm_setzero_si128();
    const std::uint8_t* row = rows.top;
    for (std::int32_t y = 0; y < kTileHeight; ++y) {
        for (std::size_t run = 0; run < 6; ++run) {
            const __m128i pixels = masked(load16(row + 16 * run));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * run), pixels);
            if constexpr (kCompare)
                differences = _mm_or_si128(differences, _mm_xor_si128(pixels, load16(likely + 16 * run)));
        }
        const __m128i last = masked(load8(row + 96));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 96), last);
        if constexpr (kCompare) differences = _mm_or_si128(differences, _mm_xor_si128(last, load8(likely + 96)));
        row += rows.stride;
        out += kTileRowSize;
        if constexpr (kCompare) likely += kTileRowSize;
    }
    return kCompare && _mm_movemask_epi8(_mm_cmpeq_epi8(differences, _mm_setzero_si128())) == 0xFFFF;
}

#else

std::uint64_t readWord(const std::uint8_t* at, std::uint32_t mask) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word & (static_cast<std::uint64_t>(mask) << 32 | mask);
}

std::uint64_t hashRows(TileRows rows) {
    std::uint64_t sum = 0;
    const std::uint64_t* keys = kKeys.data();
    const std::uint8_t* row = rows.top + kFirstHashedRow * rows.stride;
    for (std::size_t hashed = 0; hashed < kHashedRowCount; ++hashed) {
        for (std::size_t word = 0; word < kWordsPerRow; ++word, ++keys) {
            const std::uint64_t value = readWord(row + 8 * word, rows.mask);
            const std::uint32_t low = static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(*keys);
            const std::uint32_t high =
                static_cast<std::uint32_t>(value >> 32) + static_cast<std::uint32_t>(*keys >> 32);
            sum += static_cast<std::uint64_t>(low) * high;
        }
        row += kHashedRowStep * rows.stride;
    }
    return mix(sum);
}

template <bool kCompare, bool kMasked>
bool copyRows(TileRows rows, std::uint8_t* out, const std::uint8_t* likely) {
    std::uint64_t differences = 0;
    const std::uint8_t* row = rows.top;
    for (std::int32_t y = 0; y < kTileHeight; ++y) {
        for (std::size_t word = 0; word < kWordsPerRow; ++word) {
            const std::uint64_t value = readWord(row + 8 * word, rows.mask);
            std::memcpy(out + 8 * word, &value, 8);
            if constexpr (kCompare) differences |= value ^ readWord(likely + 8 * word, 0xFFFFFFFFu);
        }
        row += rows.stride;
        out += kTileRowSize;
        if constexpr (kCompare) likely += kTileRowSize;
    }
    return kCompare && differences == 0;
}

#endif

// A tile reaching past the capture's edge: pixel by pixel, as a Bitmap would.
void exportPixelByPixel(const Bitmap& image, GridPoint topLeft, std::uint8_t* out) {
    const std::uint32_t mask = exportMask(image);
    for (std::int32_t y = 0; y < kTileHeight; ++y) {
        for (std::int32_t x = 0; x < kTileWidth; ++x) {
            const std::uint32_t pixel = static_cast<std::uint32_t>(image.getPixel(topLeft.x + x, topLeft.y + y)) & mask;
            std::memcpy(out, &pixel, 4);
            out += 4;
        }
    }
}

}  // namespace

std::uint64_t hashTileAt(const Bitmap& image, GridPoint topLeft) {
    TileRows rows{};
    if (findRows(image, topLeft, rows)) return hashRows(rows);
    TileBytes exported;
    exportTileAt(image, topLeft, exported);
    return tileHash(exported);
}

std::uint64_t tileHash(std::span<const std::uint8_t> bytes) {
    // Only exports of a tile can be equal to one another; anything else just
    // needs a hash that equal bytes share.
    if (bytes.size() != kTileExportSize) return mix(bytes.size());
    return hashRows(pixelRowsOf(bytes.data()));
}

bool exportTileAt(const Bitmap& image, GridPoint topLeft, TileBytes& out, const TileBytes* likely) {
    out.resize(kTileExportSize);
    writeHeader(image.bitDepth(), out.data());
    // Only an export of the same depth can be equal: compare its pixels then.
    const bool comparable = likely != nullptr && likely->size() == kTileExportSize &&
                            std::memcmp(likely->data(), out.data(), kTileHeaderSize) == 0;
    std::uint8_t* pixels = out.data() + kTileHeaderSize;
    TileRows rows{};
    if (findRows(image, topLeft, rows)) {
        const std::uint8_t* likelyPixels = comparable ? likely->data() + kTileHeaderSize : nullptr;
        if (rows.mask == 0xFFFFFFFFu) {
            return comparable ? copyRows<true, false>(rows, pixels, likelyPixels)
                              : copyRows<false, false>(rows, pixels, nullptr);
        }
        return comparable ? copyRows<true, true>(rows, pixels, likelyPixels)
                          : copyRows<false, true>(rows, pixels, nullptr);
    }
    exportPixelByPixel(image, topLeft, pixels);
    return comparable && *likely == out;
}

}  // namespace pelmora
