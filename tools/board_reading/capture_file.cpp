#include "capture_file.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "board_reading.h"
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

}  // namespace

std::optional<CaptureFile> openCaptureFile(const std::string& path, std::ostream& err) {
    std::optional<FileView> file = FileView::open(path);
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

    // The headers and the pixels; whatever follows them is never read.
    const std::optional<std::span<const std::uint8_t>> bytes =
        file->view(static_cast<std::size_t>(headers.fileSizeNeeded));
    if (!bytes) {
        sayCannotRead(path, err);
        return std::nullopt;
    }
    return CaptureFile(std::move(*file), *bytes);
}

}  // namespace pelmora::inspect
