#include "platform/bmp_decode.h"

#include <cstddef>

namespace pelmora {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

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
    std::int32_t width = 0;
    std::int32_t height = 0;  // always positive here
    bool topDown = false;
    std::uint16_t bitsPerPixel = 0;
    std::size_t pixelOffset = 0;
    std::size_t rowStride = 0;
};

bool isKnownInfoHeaderSize(std::uint32_t size) {
    // BITMAPINFOHEADER, its two bit-field extensions, BITMAPV4HEADER, BITMAPV5HEADER.
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool hasStandardMasks(const ByteReader& in, std::size_t maskOffset) {
    if (!in.has(maskOffset, 12)) return false;
    return in.u32(maskOffset) == 0x00FF0000u && in.u32(maskOffset + 4) == 0x0000FF00u &&
           in.u32(maskOffset + 8) == 0x000000FFu;
}

std::optional<Layout> readLayout(const ByteReader& in) {
    if (!in.has(0, kFileHeaderSize + kInfoHeaderSize)) return std::nullopt;
    if (in.at(0)[0] != 'B' || in.at(0)[1] != 'M') return std::nullopt;

    const std::uint32_t infoSize = in.u32(14);
    if (!isKnownInfoHeaderSize(infoSize) || !in.has(kFileHeaderSize, infoSize)) return std::nullopt;

    const std::int32_t width = in.i32(18);
    const std::int64_t rawHeight = in.i32(22);  // widened: negating INT32_MIN stays defined
    const std::uint16_t planes = in.u16(26);
    const std::uint16_t bits = in.u16(28);
    const std::uint32_t compression = in.u32(30);

    if (width <= 0 || width > kMaxImageSide) return std::nullopt;
    const std::int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (height == 0 || height > kMaxImageSide) return std::nullopt;
    if (planes != 1 || (bits != 24 && bits != 32)) return std::nullopt;

    // Bit fields follow a plain BITMAPINFOHEADER; the larger headers hold them.
    std::uint64_t headersEnd = kFileHeaderSize + infoSize;
    if (compression == kBiBitfields) {
        if (bits != 32) return std::nullopt;
        const std::size_t maskOffset = kFileHeaderSize + kInfoHeaderSize;
        if (!hasStandardMasks(in, maskOffset)) return std::nullopt;
        if (infoSize == kInfoHeaderSize) headersEnd += 12;
    } else if (compression != kBiRgb) {
        return std::nullopt;
    }

    Layout layout;
    layout.width = width;
    layout.height = static_cast<std::int32_t>(height);
    layout.topDown = rawHeight < 0;
    layout.bitsPerPixel = bits;
    // Every factor is capped above, so these products fit easily in 64 bits.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t offset = in.u32(10);
    if (offset < headersEnd || !in.has(offset, stride * static_cast<std::uint64_t>(height))) return std::nullopt;
    layout.pixelOffset = static_cast<std::size_t>(offset);
    layout.rowStride = static_cast<std::size_t>(stride);
    return layout;
}

void decodeRows(const ByteReader& in, const Layout& layout, std::vector<std::uint32_t>& pixels) {
    const std::size_t bytesPerPixel = layout.bitsPerPixel / 8u;
    const auto width = static_cast<std::size_t>(layout.width);
    const auto height = static_cast<std::size_t>(layout.height);
    for (std::size_t row = 0; row < height; ++row) {
        const std::size_t fileRow = layout.topDown ? row : height - 1 - row;
        const std::uint8_t* source = in.at(layout.pixelOffset + fileRow * layout.rowStride);
        std::uint32_t* target = pixels.data() + row * width;
        for (std::size_t x = 0; x < width; ++x, source += bytesPerPixel) {
            // Stored blue, green, red; the fourth byte of a 32-bit pixel is reserved.
            target[x] = static_cast<std::uint32_t>(source[0]) | (static_cast<std::uint32_t>(source[1]) << 8) |
                        (static_cast<std::uint32_t>(source[2]) << 16);
        }
    }
}

}  // namespace

std::optional<DecodedImage> decodeBmp(std::span<const std::uint8_t> bytes) {
    const ByteReader in(bytes);
    const std::optional<Layout> layout = readLayout(in);
    if (!layout) return std::nullopt;

    DecodedImage image;
    image.width = layout->width;
    image.height = layout->height;
    image.depth = static_cast<std::int16_t>(layout->bitsPerPixel);
    image.pixels.resize(static_cast<std::size_t>(layout->width) * static_cast<std::size_t>(layout->height));
    decodeRows(in, *layout, image.pixels);
    return image;
}

}  // namespace pelmora
