#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace pelmora::inspect {

// A file opened for reading: first a few bytes from its start, then a view
// of as much of it as is needed. Where the system can map files (POSIX) the
// view is a read-only mapping, whose pages are read in only as they are used
// and come straight from the system's file cache: no buffer of the file's
// size is allocated, cleared or copied into. Elsewhere the view is read into
// a buffer of exactly the asked size.
class FileView {
public:
    // nullopt when the file cannot be opened; errno says why.
    static std::optional<FileView> open(const std::string& path);

    FileView(FileView&& other) noexcept;
    FileView& operator=(FileView&& other) noexcept;
    ~FileView();

    std::uint64_t size() const;
    // Copies the file's first bytes into out; returns how many there were,
    // or nullopt (errno set) when reading fails.
    std::optional<std::size_t> readStart(std::span<std::uint8_t> out);
    // The first count bytes of the file (count <= size()); nullopt (errno
    // set) when they cannot be had. Valid while this FileView lives.
    std::optional<std::span<const std::uint8_t>> view(std::size_t count);

private:
    struct Handle;  // what each system keeps of an open file
    explicit FileView(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace pelmora::inspect
