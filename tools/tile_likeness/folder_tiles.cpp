/*
 * Turns the .ppm and .bmp files that lie directly in a folder into named tiles. The extension
 * alone picks the decoder, and both decoders give pixels of the form 0x00RRGGBB. Each throws with
 * the tile's name when the format or size does not fit, so one bad file ends the whole load.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/bitmap.h"
#include "tile_sets.h"

namespace tile_likeness {

namespace {

std::vector<std::uint8_t> wholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One header field of a P6 file: a number after white space and comments.
int ppmNumber(const std::vector<std::uint8_t>& bytes, std::size_t& at) {
    while (at < bytes.size() && (std::isspace(bytes[at]) || bytes[at] == '#')) {
        // The skip stops at the newline, which the outer loop then takes as white space.
        if (bytes[at] == '#') {
            while (at < bytes.size() && bytes[at] != '\n') ++at;
        } else {
            ++at;
        }
    }
    int value = 0;
    bool any = false;
    for (; at < bytes.size() && std::isdigit(bytes[at]); ++at, any = true) value = value * 10 + (bytes[at] - '0');
    // No digits gives -1, which matches none of the values fromPpm accepts.
    return any ? value : -1;
}

TilePixels fromPpm(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    std::size_t at = 2;
    const bool p6 = bytes.size() > 2 && bytes[0] == 'P' && bytes[1] == '6';
    const int width = p6 ? ppmNumber(bytes, at) : -1;
    const int height = p6 ? ppmNumber(bytes, at) : -1;
    const int maxValue = p6 ? ppmNumber(bytes, at) : -1;
    ++at;  // the one white-space byte before the pixels
    // The size test keeps the pixel loop inside bytes: 780 pixels need 2340 bytes after the
    // header. Bytes beyond those are ignored.
    if (width != kWidth || height != kHeight || maxValue != 255 || bytes.size() < at + 3 * kPixelCount)
        throw std::runtime_error(name + ": not a 26 x 30 binary PPM with 8-bit channels");
    TilePixels tile;
    for (Colour& pixel : tile.pixels) {
        // Bytes 255, 64, 32 become 0x00FF4020.
        pixel = Colour{bytes[at]} << 16 | Colour{bytes[at + 1]} << 8 | bytes[at + 2];
        at += 3;
    }
    return tile;
}

TilePixels fromBmp(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    pelmora::Bitmap bitmap;
    if (!bitmap.loadFromBytes(bytes) || bitmap.width() != kWidth || bitmap.height() != kHeight)
        throw std::runtime_error(name + ": not a 26 x 30 BMP");
    TilePixels tile;
    // The top byte is cleared so that a BMP pixel equals the PPM pixel of the same colour.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) tile.at(x, y) = static_cast<Colour>(bitmap.getPixel(x, y)) & 0x00FFFFFFu;
    return tile;
}

}  // namespace

std::vector<NamedTile> folderTiles(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The comparison is case-sensitive, so a file ending in .PPM is passed over.
        const std::string extension = entry.path().extension().string();
        if (extension == ".ppm" || extension == ".bmp") files.push_back(entry.path());
    }
    // A directory is listed in no set order; sorting gives each tile the same index from run to
    // run.
    std::sort(files.begin(), files.end());
    std::vector<NamedTile> tiles;
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        const auto bytes = wholeFile(file);
        tiles.push_back({name, file.extension() == ".ppm" ? fromPpm(bytes, name) : fromBmp(bytes, name)});
    }
    return tiles;
}

}  // namespace tile_likeness
