// FileView on POSIX systems: pread at 64-bit offsets.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_view.h"

namespace pelmora::inspect {

struct FileView::Handle {
    int descriptor = -1;
    std::uint64_t size = 0;

    ~Handle() {
        if (descriptor >= 0) close(descriptor);
    }
};

std::optional<FileView> FileView::open(const std::string& path, Problem& problem) {
    auto handle = std::make_unique<Handle>();
    // O_NONBLOCK: opening a FIFO with no writer would wait for one for ever.
    // It changes nothing for a regular file, the only kind read from here.
    problem = Problem::cannotOpen;
    handle->descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle->descriptor < 0) return std::nullopt;
    // Checked on the opened file, not on the name, which may have changed since.
    struct stat status {};
    if (fstat(handle->descriptor, &status) != 0) return std::nullopt;
    if (!S_ISREG(status.st_mode)) {
        problem = Problem::notAFile;
        return std::nullopt;
    }
    problem = Problem::none;
    handle->size = static_cast<std::uint64_t>(status.st_size);
    return FileView(std::move(handle));
}

FileView::FileView(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
FileView::FileView(FileView&& other) noexcept = default;
FileView& FileView::operator=(FileView&& other) noexcept = default;
FileView::~FileView() = default;

std::uint64_t FileView::size() const { return handle_->size; }

namespace {

// Reads until out is full or the file ends; the count read, or -1.
ssize_t readFully(int descriptor, std::span<std::uint8_t> out, std::uint64_t offset) {
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t now = pread(descriptor, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
        if (now < 0 && errno == EINTR) continue;
        if (now < 0) return -1;
        if (now == 0) break;
        got += static_cast<std::size_t>(now);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace

std::optional<std::size_t> FileView::readStart(std::span<std::uint8_t> out) {
    const ssize_t got = readFully(handle_->descriptor, out, 0);
    if (got < 0) return std::nullopt;
    return static_cast<std::size_t>(got);
}

bool FileView::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
    const ssize_t got = readFully(handle_->descriptor, out, offset);
    if (got < 0) return false;
    if (static_cast<std::size_t>(got) == out.size()) return true;
    errno = EIO;  // the file got shorter since it was opened
    return false;
}

}  // namespace pelmora::inspect
