#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace pelmora::inspect {

// What reading the board needs of a capture file, as a BMP of its own: the
// board's rows only (inspection.h), in the file's pixel format. Only those
// rows are read from the file, and of a picture much wider than the board
// only their first pixels, so neither time nor memory grows with the size
// that the file's headers claim.
class CaptureFile {
public:
    CaptureFile(std::unique_ptr<std::uint8_t[]> bmp, std::size_t size) : bmp_(std::move(bmp)), size_(size) {}
    std::span<const std::uint8_t> bytes() const { return {bmp_.get(), size_}; }

private:
    std::unique_ptr<std::uint8_t[]> bmp_;
    std::size_t size_;
};

// Opens a BMP capture of the game window for inspection. Only a regular file
// is read: a folder, pipe or device is refused at once, without waiting on
// it. The headers come first: a file that is no BMP it can read, whose
// picture does not cover the board, or that is shorter than its headers
// announce is refused before its pixels are read, with one line on err that
// says why.
std::optional<CaptureFile> openCaptureFile(const std::string& path, std::ostream& err);

}  // namespace pelmora::inspect
