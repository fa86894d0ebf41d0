#include "platform/compress.h"

#include <zlib.h>

namespace pelmora {

namespace {

// One deflate state per thread, reset between calls: setting up zlib's
// working memory (about 270 KiB) costs more than compressing a whole tile.
// The output is byte for byte what compress2 gives at the same level.
class Deflater {
public:
    Deflater() { ready_ = deflateInit(&stream_, Z_BEST_SPEED) == Z_OK; }
    ~Deflater() {
        if (ready_) deflateEnd(&stream_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::vector<std::uint8_t> compress(std::span<const std::uint8_t> bytes) {
        if (!ready_ || deflateReset(&stream_) != Z_OK) return {};
        std::vector<std::uint8_t> out(deflateBound(&stream_, static_cast<uLong>(bytes.size())));
        stream_.next_in = const_cast<Bytef*>(bytes.data());
        stream_.avail_in = static_cast<uInt>(bytes.size());
        stream_.next_out = out.data();
        stream_.avail_out = static_cast<uInt>(out.size());
        if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) return {};
        out.resize(stream_.total_out);
        return out;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

}  // namespace

std::vector<std::uint8_t> compressBytes(std::span<const std::uint8_t> bytes) {
    thread_local Deflater deflater;
    return deflater.compress(bytes);
}

}  // namespace pelmora
