#include "capture_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cerrno>
#include <cstring>

#include "board/board_geometry.h"
#include "file_view.h"
#include "inspection.h"
#include "platform/bmp_decode.h"

namespace pelmora::inspect {

namespace {

void sayCannotRead(const std::string& path, std::ostream& err) {
    err << "pelmora-inspect: cannot read " << path << ": " << std::strerror(errno) << '\n';
}

// Says on err why the headers rule the file out, or nothing when they do not.
bool refusedByHeaders(const BmpHeaders& headers, std::uint64_t fileSize, const std::string& path, std::ostream& err) {
    using Verdict = BmpHeaders::Verdict;
    switch (headers.verdict) {
        case Verdict::readable: break;
        case Verdict::truncated:
            err << "pelmora-inspect: " << path << " is truncated: it ends inside its own BMP headers\n";
            return true;
        case Verdict::notBmp:
        case Verdict::unsupported:
            err << "pelmora-inspect: " << path
                << " is not a BMP image it can read (it needs an uncompressed 24- or 32-bit BMP)\n";
            return true;
    }
    const BoardExtent board = boardExtent();
    if (headers.width < board.width || headers.height < board.height) {
        err << "pelmora-inspect: " << path << " does not cover the board: it is " << headers.width << " x "
            << headers.height << " pixels, but the tiles are read up to x = " << board.width - 1
            << ", y = " << board.height - 1 << ", so a capture of the game window must be at least " << board.width
            << " x " << board.height << " (the whole window is 800 x 600)\n";
        return true;
    }
    if (fileSize < headers.fileSizeNeeded) {
        err << "pelmora-inspect: " << path << " is truncated: its headers announce " << headers.width << " x "
            << headers.height << " pixels in " << headers.fileSizeNeeded << " bytes, the file has " << fileSize << '\n';
        return true;
    }
    return false;
}

// A BITMAPFILEHEADER and a BITMAPINFOHEADER for an uncompressed picture. A
// 32-bit file's standard bit-field masks read the same as no compression.
constexpr std::size_t kHeadersSize = 14 + 40;

void putLittleEndian(std::uint8_t* out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// How the board's rows of a capture lie in memory. A picture not much wider
// than the board (a capture of the game window) keeps its rows whole, in the
// file's order, and is read in one piece; a wider one is read row by row,
// each row cut to the board's width, top row first.
struct BoardRowsLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: top row first
    std::size_t stride = 0;
    bool wholeRows = false;
};

BoardRowsLayout boardRowsLayout(const BmpHeaders& headers, BoardExtent board) {
    const auto bytesPerPixel = static_cast<std::size_t>(headers.depth / 8);
    const std::size_t cutStride = (static_cast<std::size_t>(board.width) * bytesPerPixel + 3) / 4 * 4;
    if (headers.rowStride <= 2 * cutStride) {
        return {headers.width, headers.topDown ? -board.height : board.height,
                static_cast<std::size_t>(headers.rowStride), true};
    }
    return {board.width, -board.height, cutStride, false};
}

void putHeaders(std::uint8_t* bmp, std::size_t size, const BoardRowsLayout& layout, std::int16_t depth) {
    std::fill(bmp, bmp + kHeadersSize, std::uint8_t{0});
    bmp[0] = 'B';
    bmp[1] = 'M';
    putLittleEndian(bmp + 2, static_cast<std::uint32_t>(size), 4);
    putLittleEndian(bmp + 10, kHeadersSize, 4);
    putLittleEndian(bmp + 14, 40, 4);
    putLittleEndian(bmp + 18, static_cast<std::uint32_t>(layout.width), 4);
    putLittleEndian(bmp + 22, static_cast<std::uint32_t>(layout.height), 4);
    putLittleEndian(bmp + 26, 1, 2);
    putLittleEndian(bmp + 28, static_cast<std::uint32_t>(depth), 2);
}

// The board's rows only: a bottom-up file keeps its top rows at its end.
bool readRows(FileView& file, const BmpHeaders& headers, const BoardRowsLayout& layout, BoardExtent board,
              std::uint8_t* pixels) {
    const auto rows = static_cast<std::uint64_t>(board.height);
    if (layout.wholeRows) {
        const std::uint64_t firstStored = headers.topDown ? 0 : static_cast<std::uint64_t>(headers.height) - rows;
        return file.readAt(headers.pixelOffset + firstStored * headers.rowStride,
                           {pixels, layout.stride * static_cast<std::size_t>(rows)});
    }
    const std::size_t rowBytes = static_cast<std::size_t>(board.width) * static_cast<std::size_t>(headers.depth / 8);
    for (std::uint64_t y = 0; y < rows; ++y) {
        const std::uint64_t storedRow = headers.topDown ? y : static_cast<std::uint64_t>(headers.height) - 1 - y;
        std::uint8_t* row = pixels + static_cast<std::size_t>(y) * layout.stride;
        if (!file.readAt(headers.pixelOffset + storedRow * headers.rowStride, {row, rowBytes})) return false;
        std::fill(row + rowBytes, row + layout.stride, std::uint8_t{0});
    }
    return true;
}

// What is read: the board with the margin it is looked for in
// (kCaptureArea), as far as the picture goes.
BoardExtent extentToRead(const BmpHeaders& headers) {
    return {std::min<std::int32_t>(headers.width, kCaptureArea.right),
            std::min<std::int32_t>(headers.height, kCaptureArea.bottom)};
}

std::optional<CaptureFile> readBoardRows(FileView& file, const BmpHeaders& headers) {
    const BoardExtent board = extentToRead(headers);
    const BoardRowsLayout layout = boardRowsLayout(headers, board);
    const std::size_t size = kHeadersSize + layout.stride * static_cast<std::size_t>(board.height);
    // Not cleared first: every byte is written below.
    auto bmp = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    putHeaders(bmp.get(), size, layout, headers.depth);
    if (!readRows(file, headers, layout, board, bmp.get() + kHeadersSize)) return std::nullopt;
    return CaptureFile(std::move(bmp), size);
}

}  // namespace

std::optional<CaptureFile> openCaptureFile(const std::string& path, std::ostream& err) {
    FileView::Problem problem = FileView::Problem::none;
    std::optional<FileView> file = FileView::open(path, problem);
    if (problem == FileView::Problem::notAFile) {
        err << "pelmora-inspect: " << path
            << " is not a regular file (a folder, pipe or device); it needs a BMP file saved from a capture\n";
        return std::nullopt;
    }
    if (!file) {
        err << "pelmora-inspect: cannot open " << path << ": " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    std::array<std::uint8_t, kMaxBmpHeadersSize> start{};
    const std::optional<std::size_t> startSize = file->readStart(start);
    if (!startSize) {
        sayCannotRead(path, err);
        return std::nullopt;
    }
    const BmpHeaders headers = readBmpHeaders({start.data(), *startSize});
    if (refusedByHeaders(headers, file->size(), path, err)) return std::nullopt;

    std::optional<CaptureFile> board = readBoardRows(*file, headers);
    if (!board) sayCannotRead(path, err);
    return board;
}

}  // namespace pelmora::inspect
