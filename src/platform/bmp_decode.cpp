#include "platform/bmp_decode.h"

#include <bit>
#include <cstring>

namespace pelmora {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kMasksSize = 12;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

using Verdict = BmpHeaders::Verdict;

// Every read goes through this cursor-free reader, which checks the range
// first, so a lying size or offset can only make decoding fail.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint16_t u16(std::size_t offset) const {
        return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    std::uint32_t u32(std::size_t offset) const {
        return static_cast<std::uint32_t>(bytes_[offset]) | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
    }
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
    const std::uint8_t* at(std::size_t offset) const { return bytes_.data() + offset; }

private:
    std::span<const std::uint8_t> bytes_;
};

struct Layout {
    BmpHeaders headers;
    bool topDown = false;
    std::size_t pixelOffset = 0;
    std::size_t rowStride = 0;
};

bool isKnownInfoHeaderSize(std::uint32_t size) {
    // BITMAPINFOHEADER, its two bit-field extensions, BITMAPV4HEADER, BITMAPV5HEADER.
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool hasStandardMasks(const ByteReader& in, std::size_t maskOffset) {
    return in.u32(maskOffset) == 0x00FF0000u && in.u32(maskOffset + 4) == 0x0000FF00u &&
           in.u32(maskOffset + 8) == 0x000000FFu;
}

Layout withVerdict(Verdict verdict) {
    Layout layout;
    layout.headers.verdict = verdict;
    return layout;
}

// Reads only the headers: the pixels need not be there.
Layout readLayout(const ByteReader& in) {
    if (!in.has(0, 2) || in.at(0)[0] != 'B' || in.at(0)[1] != 'M') return withVerdict(Verdict::notBmp);
    if (!in.has(0, kFileHeaderSize + 4)) return withVerdict(Verdict::truncated);

    const std::uint32_t infoSize = in.u32(14);
    if (!isKnownInfoHeaderSize(infoSize)) return withVerdict(Verdict::unsupported);
    if (!in.has(kFileHeaderSize, infoSize)) return withVerdict(Verdict::truncated);

    const std::int32_t width = in.i32(18);
    const std::int64_t rawHeight = in.i32(22);  // widened: negating INT32_MIN stays defined
    const std::uint16_t planes = in.u16(26);
    const std::uint16_t bits = in.u16(28);
    const std::uint32_t compression = in.u32(30);

    if (width <= 0 || width > kMaxImageSide) return withVerdict(Verdict::unsupported);
    const std::int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (height == 0 || height > kMaxImageSide) return withVerdict(Verdict::unsupported);
    if (planes != 1 || (bits != 24 && bits != 32)) return withVerdict(Verdict::unsupported);

    // Bit fields follow a plain BITMAPINFOHEADER; the larger headers hold them.
    std::uint64_t headersEnd = kFileHeaderSize + infoSize;
    if (compression == kBiBitfields) {
        if (bits != 32) return withVerdict(Verdict::unsupported);
        const std::size_t maskOffset = kFileHeaderSize + kInfoHeaderSize;
        if (!in.has(maskOffset, kMasksSize)) return withVerdict(Verdict::truncated);
        if (!hasStandardMasks(in, maskOffset)) return withVerdict(Verdict::unsupported);
        if (infoSize == kInfoHeaderSize) headersEnd += kMasksSize;
    } else if (compression != kBiRgb) {
        return withVerdict(Verdict::unsupported);
    }

    // Every factor is capped above, so these products fit easily in 64 bits.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t offset = in.u32(10);
    if (offset < headersEnd) return withVerdict(Verdict::unsupported);

    Layout layout = withVerdict(Verdict::readable);
    layout.headers.width = width;
    layout.headers.height = static_cast<std::int32_t>(height);
    layout.headers.depth = static_cast<std::int16_t>(bits);
    layout.headers.fileSizeNeeded = offset + stride * static_cast<std::uint64_t>(height);
    layout.topDown = rawHeight < 0;
    layout.headers.topDown = layout.topDown;
    layout.headers.pixelOffset = offset;
    layout.headers.rowStride = stride;
    layout.pixelOffset = static_cast<std::size_t>(offset);
    layout.rowStride = static_cast<std::size_t>(stride);
    return layout;
}

// Stored blue, green, red; the fourth byte of a 32-bit pixel is reserved.
void decodeRow(const std::uint8_t* source, std::size_t bytesPerPixel, std::vector<std::uint32_t>& row) {
    for (std::uint32_t& pixel : row) {
        pixel = static_cast<std::uint32_t>(source[0]) | (static_cast<std::uint32_t>(source[1]) << 8) |
                (static_cast<std::uint32_t>(source[2]) << 16);
        source += bytesPerPixel;
    }
}

// The same for 32-bit pixels on a little-endian machine, where a pixel read
// as one word is 0xXXRRGGBB: one load and one mask, which the compiler turns
// into vector instructions. Captures are 32-bit.
void decodeRow32(const std::uint8_t* source, std::vector<std::uint32_t>& row) {
    for (std::uint32_t& pixel : row) {
        std::memcpy(&pixel, source, 4);
        pixel &= 0x00FFFFFFu;
        source += 4;
    }
}

// Appends the rows, top first. Each row is decoded into a small buffer and
// appended from there, so the image's memory is written once: resizing it
// first would clear every byte of it just before the pixels overwrite it.
void decodeRows(const ByteReader& in, const Layout& layout, std::vector<std::uint32_t>& pixels) {
    const std::size_t bytesPerPixel = static_cast<std::size_t>(layout.headers.depth) / 8u;
    const auto width = static_cast<std::size_t>(layout.headers.width);
    const auto height = static_cast<std::size_t>(layout.headers.height);
    pixels.reserve(width * height);
    std::vector<std::uint32_t> row(width);
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t fileRow = layout.topDown ? y : height - 1 - y;
        const std::uint8_t* source = in.at(layout.pixelOffset + fileRow * layout.rowStride);
        if (bytesPerPixel == 4 && std::endian::native == std::endian::little) {
            decodeRow32(source, row);
        } else {
            decodeRow(source, bytesPerPixel, row);
        }
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
}

}  // namespace

BmpHeaders readBmpHeaders(std::span<const std::uint8_t> firstBytes) {
    return readLayout(ByteReader(firstBytes)).headers;
}

std::optional<DecodedImage> decodeBmp(std::span<const std::uint8_t> bytes) {
    const ByteReader in(bytes);
    const Layout layout = readLayout(in);
    if (layout.headers.verdict != Verdict::readable || !in.has(0, layout.headers.fileSizeNeeded)) return std::nullopt;

    DecodedImage image;
    image.width = layout.headers.width;
    image.height = layout.headers.height;
    image.depth = layout.headers.depth;
    decodeRows(in, layout, image.pixels);
    return image;
}

}  // namespace pelmora
