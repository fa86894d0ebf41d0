#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace pelmora::inspect {

// A regular file opened for reading, read piece by piece at 64-bit offsets,
// so that only the bytes asked for are ever read, however large the file.
class FileView {
public:
    enum class Problem {
        none,
        cannotOpen,  // errno says why
        notAFile,    // a folder, a pipe, a device: nothing a capture is saved as
    };

    // Opens path (UTF-8) without waiting on anything: a pipe with no writer
    // or a device is turned down at once rather than read from.
    static std::optional<FileView> open(const std::string& path, Problem& problem);

    FileView(FileView&& other) noexcept;
    FileView& operator=(FileView&& other) noexcept;
    ~FileView();

    std::uint64_t size() const;
    // Copies the file's first bytes into out; returns how many there were,
    // or nullopt (errno set) when reading fails.
    std::optional<std::size_t> readStart(std::span<std::uint8_t> out);
    // Fills out with the bytes from offset on; false (errno set) when they
    // cannot all be had.
    bool readAt(std::uint64_t offset, std::span<std::uint8_t> out);

private:
    struct Handle;  // what each system keeps of an open file
    explicit FileView(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace pelmora::inspect
