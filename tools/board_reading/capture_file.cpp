#include "capture_file.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "board_reading.h"
#include "file_view.h"
#include "platform/bmp_decode.h"

namespace pelmora::inspect {

namespace {

void sayCannotRead(const std::string& path, std::ostream& err) {
    err << "pelmora-inspect: cannot read " << path << ": " << std::strerror(errno) << '\n';
}

// Says on err why the headers rule the file out, or nothing when they do not.
bool refusedByHeaders(const BmpHeaders& headers, std::uint64_t fileSize, const std::string& path,
                      std::ostream& err) {
    using Verdict = BmpHeaders::Verdict;
    switch (headers.verdict) {
        case Verdict::readable:
            break;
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
            << headers.height << " pixels in " << headers.fileSizeNeeded << " bytes, the file has " << fileSize
            << '\n';
        return true;
    }
    return false;
}

// A BITMAPFILEHEADER and a BITMAPINFOHEADER for an uncompressed top-down
// picture (negative height). A 32-bit file's standard bit-field masks read
// the same as no compression.
constexpr std::size_t kHeadersSize = 14 + 40;

void putLittleEndian(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint8_t> boardBmpHeaders(BoardExtent board, std::int16_t depth, std::size_t stride) {
    std::vector<std::uint8_t> bmp(kHeadersSize + stride * static_cast<std::size_t>(board.height), 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    putLittleEndian(bmp, 2, static_cast<std::uint32_t>(bmp.size()), 4);
    putLittleEndian(bmp, 10, kHeadersSize, 4);
    putLittleEndian(bmp, 14, 40, 4);
    putLittleEndian(bmp, 18, static_cast<std::uint32_t>(board.width), 4);
    putLittleEndian(bmp, 22, static_cast<std::uint32_t>(-board.height), 4);
    putLittleEndian(bmp, 26, 1, 2);
    putLittleEndian(bmp, 28, static_cast<std::uint32_t>(depth), 2);
    return bmp;
}

// The board's rows, top first, each cut to the board's width. A bottom-up
// file keeps its top rows at its end.
std::optional<std::vector<std::uint8_t>> readBoardPart(FileView& file, const BmpHeaders& headers) {
    const BoardExtent board = boardExtent();
    const std::size_t rowBytes = static_cast<std::size_t>(board.width) * static_cast<std::size_t>(headers.depth / 8);
    const std::size_t stride = (rowBytes + 3) / 4 * 4;
    std::vector<std::uint8_t> bmp = boardBmpHeaders(board, headers.depth, stride);
    for (std::int32_t y = 0; y < board.height; ++y) {
        const auto storedRow = static_cast<std::uint64_t>(headers.topDown ? y : headers.height - 1 - y);
        const std::uint64_t offset = headers.pixelOffset + storedRow * headers.rowStride;
        const std::span<std::uint8_t> row(bmp.data() + kHeadersSize + static_cast<std::size_t>(y) * stride, rowBytes);
        if (!file.readAt(offset, row)) return std::nullopt;
    }
    return bmp;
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

    std::optional<std::vector<std::uint8_t>> board = readBoardPart(*file, headers);
    if (!board) {
        sayCannotRead(path, err);
        return std::nullopt;
    }
    return CaptureFile(std::move(*board));
}

}  // namespace pelmora::inspect
