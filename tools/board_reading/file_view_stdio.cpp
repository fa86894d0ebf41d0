// FileView with the C library only (Windows): the view is read into a
// buffer of exactly the asked size, which nothing clears first.
#include <cerrno>
#include <cstdio>

#include "file_view.h"

namespace pelmora::inspect {

// Owns the open file and the latest view's buffer. Its destructor closes the file on open's early
// returns too.
struct FileView::Handle {
    std::FILE* file = nullptr;
    std::uint64_t size = 0;
    std::unique_ptr<std::uint8_t[]> bytes;

    ~Handle() {
        if (file) std::fclose(file);
    }
};

std::optional<FileView> FileView::open(const std::string& path) {
    auto handle = std::make_unique<Handle>();
    handle->file = std::fopen(path.c_str(), "rb");
    if (!handle->file) return std::nullopt;
    // The size is measured once, by seeking to the end, which is why each later read must seek
    // back to the start.
    if (std::fseek(handle->file, 0, SEEK_END) != 0) return std::nullopt;
    const long size = std::ftell(handle->file);
    if (size < 0) return std::nullopt;
    handle->size = static_cast<std::uint64_t>(size);
    return FileView(std::move(handle));
}

FileView::FileView(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
FileView::FileView(FileView&& other) noexcept = default;
FileView& FileView::operator=(FileView&& other) noexcept = default;
FileView::~FileView() = default;

std::uint64_t FileView::size() const { return handle_->size; }

std::optional<std::size_t> FileView::readStart(std::span<std::uint8_t> out) {
    if (std::fseek(handle_->file, 0, SEEK_SET) != 0) return std::nullopt;
    const std::size_t got = std::fread(out.data(), 1, out.size(), handle_->file);
    // A short count alone is no failure: a 5-byte file read into a larger buffer gives 5. Only the
    // stream's error flag gives nullopt.
    if (std::ferror(handle_->file)) return std::nullopt;
    return got;
}

std::optional<std::span<const std::uint8_t>> FileView::view(std::size_t count) {
    // The bounds are checked before allocating: for a 100-byte file, 101 is refused with EINVAL,
    // as is 0.
    if (count == 0 || count > handle_->size) {
        errno = EINVAL;
        return std::nullopt;
    }
    // This frees the previous buffer, so an earlier span dies here, even if the read below fails.
    handle_->bytes = std::make_unique_for_overwrite<std::uint8_t[]>(count);
    if (std::fseek(handle_->file, 0, SEEK_SET) != 0) return std::nullopt;
    if (std::fread(handle_->bytes.get(), 1, count, handle_->file) != count) {
        if (!std::ferror(handle_->file)) errno = EIO;  // the file got shorter since it was opened
        return std::nullopt;
    }
    return std::span<const std::uint8_t>(handle_->bytes.get(), count);
}

}  // namespace pelmora::inspect
