#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "file_view.h"

namespace pelmora::inspect {

// A capture file whose headers passed: bytes() are its headers and pixels,
// nothing past them.
class CaptureFile {
public:
    CaptureFile(FileView file, std::span<const std::uint8_t> bytes) : file_(std::move(file)), bytes_(bytes) {}
    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    FileView file_;  // keeps bytes_ valid
    std::span<const std::uint8_t> bytes_;
};

// Opens a BMP capture of the game window for inspection. The headers come
// first: a file that is no BMP it can read, whose picture does not cover the
// board, or that is shorter than its headers announce is refused before its
// pixels are read, with one line on err that says why.
std::optional<CaptureFile> openCaptureFile(const std::string& path, std::ostream& err);

}  // namespace pelmora::inspect
