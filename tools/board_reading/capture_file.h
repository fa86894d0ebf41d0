#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>


namespace pelmora::inspect {

// The part of a capture file that analysis reads, as a BMP of its own:
// top-down, exactly the board's extent (board_reading.h), in the file's own
// pixel format. Only those rows' first pixels are read from the file, so
// neither time nor memory grows with the size that the file's headers claim.
class CaptureFile {
public:
    explicit CaptureFile(std::vector<std::uint8_t> bmp) : bmp_(std::move(bmp)) {}
    std::span<const std::uint8_t> bytes() const { return bmp_; }

private:
    std::vector<std::uint8_t> bmp_;
};

// Opens a BMP capture of the game window for inspection. Only a regular file
// is read: a folder, pipe or device is refused at once, without waiting on
// it. The headers come first: a file that is no BMP it can read, whose
// picture does not cover the board, or that is shorter than its headers
// announce is refused before its pixels are read, with one line on err that
// says why.
std::optional<CaptureFile> openCaptureFile(const std::string& path, std::ostream& err);

}  // namespace pelmora::inspect
