// FileView on POSIX systems: the view is a memory mapping of the file.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_view.h"

namespace pelmora::inspect {

struct FileView::Handle {
    int descriptor = -1;
    std::uint64_t size = 0;
    void* mapping = MAP_FAILED;
    std::size_t mappedSize = 0;

    ~Handle() {
        if (mapping != MAP_FAILED) munmap(mapping, mappedSize);
        if (descriptor >= 0) close(descriptor);
    }
};

std::optional<FileView> FileView::open(const std::string& path) {
    auto handle = std::make_unique<Handle>();
    handle->descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle->descriptor < 0) return std::nullopt;
    struct stat status {};
    if (fstat(handle->descriptor, &status) != 0) return std::nullopt;
    handle->size = static_cast<std::uint64_t>(status.st_size);
    return FileView(std::move(handle));
}

FileView::FileView(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
FileView::FileView(FileView&& other) noexcept = default;
FileView& FileView::operator=(FileView&& other) noexcept = default;
FileView::~FileView() = default;

std::uint64_t FileView::size() const { return handle_->size; }

std::optional<std::size_t> FileView::readStart(std::span<std::uint8_t> out) {
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t now = pread(handle_->descriptor, out.data() + got, out.size() - got, static_cast<off_t>(got));
        if (now < 0 && errno == EINTR) continue;
        if (now < 0) return std::nullopt;
        if (now == 0) break;
        got += static_cast<std::size_t>(now);
    }
    return got;
}

std::optional<std::span<const std::uint8_t>> FileView::view(std::size_t count) {
    if (count == 0 || count > handle_->size) {
        errno = EINVAL;
        return std::nullopt;
    }
    if (handle_->mapping != MAP_FAILED) munmap(handle_->mapping, handle_->mappedSize);
    handle_->mapping = mmap(nullptr, count, PROT_READ, MAP_PRIVATE, handle_->descriptor, 0);
    if (handle_->mapping == MAP_FAILED) return std::nullopt;
    handle_->mappedSize = count;
    return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(handle_->mapping), count);
}

}  // namespace pelmora::inspect
