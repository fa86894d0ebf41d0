#include "run/flight_recorder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace pelmora {

namespace {

// Blocks about the size of a tile: a pair removed changes a handful.
constexpr std::int32_t kBlockSide = 32;

std::int32_t blocksAcross(std::int32_t width) { return (width + kBlockSide - 1) / kBlockSide; }

}  // namespace

struct FlightRecorder::Block {
    Block(std::vector<std::uint32_t> pixelsIn, std::int64_t& aliveBytes)
        : pixels(std::move(pixelsIn)), alive(aliveBytes) {
        alive += bytes();
    }
    ~Block() { alive -= bytes(); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    std::int64_t bytes() const {
        return static_cast<std::int64_t>(sizeof(Block) + pixels.capacity() * sizeof(std::uint32_t));
    }
    std::vector<std::uint32_t> pixels;  // the block's rows, packed
    std::int64_t& alive;
};

struct FlightRecorder::Picture {
    WindowRect area;  // in the window's image
    // Either kept whole, its rows packed, or as blocks, row after row.
    std::unique_ptr<const Block> whole;
    std::vector<std::shared_ptr<const Block>> blocks;
    std::int32_t width() const { return area.right - area.left; }
    std::int32_t height() const { return area.bottom - area.top; }
};

FlightRecorder::~FlightRecorder() {
    // Blocks count themselves off as they go: before the counter does.
    entries_.clear();
    lastPicture_.reset();
}

void FlightRecorder::begin(const RecordingStart& start) {
    entries_.clear();
    lastPicture_.reset();
    looks_ = 0;
    calls_ = 0;
    stop_.reset();
    start_ = start;
    start_.trimmed = false;
    started_ = true;
}

std::int64_t FlightRecorder::entryBytes(const Entry& entry) {
    return static_cast<std::int64_t>(sizeof(Entry) + entry.call.values.capacity() * sizeof(std::int64_t));
}

void FlightRecorder::note(DesktopCall call, std::int64_t atUs, std::vector<std::int64_t> values) {
    if (!started_) return;
    if (atUs == kLastTime) atUs = entries_.empty() ? 0 : entries_.back().call.atUs;
    Entry entry{RecordedCall{call, atUs, std::move(values)}, nullptr};
    calls_ += entryBytes(entry);
    entries_.push_back(std::move(entry));
    evict();
}

void FlightRecorder::noteStop(Status status, bool doubted, bool fault) {
    note(DesktopCall::Stop, kLastTime, {static_cast<std::int64_t>(status), doubted ? 1 : 0});
    stop_ = StopNote{status, doubted, fault};
}

namespace {

bool sameArea(const WindowRect& a, const WindowRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Rows of `rows` x `columns` pixels from `first`, `stride` apart, packed.
std::vector<std::uint32_t> packedRows(const std::uint32_t* first, std::ptrdiff_t stride, std::size_t columns,
                                      std::int32_t rows) {
    std::vector<std::uint32_t> pixels(columns * static_cast<std::size_t>(rows));
    for (std::int32_t y = 0; y < rows; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * columns, first + y * stride,
                    columns * sizeof(std::uint32_t));
    return pixels;
}

}  // namespace

std::shared_ptr<const FlightRecorder::Picture> FlightRecorder::keepWhole(const CapturedArea& area) {
    auto picture = std::make_shared<Picture>();
    picture->area = {area.left, area.top, area.left + area.width, area.top + area.height};
    picture->whole = std::make_unique<const Block>(
        packedRows(area.pixels, area.stride, static_cast<std::size_t>(area.width), area.height), pixelBytes_);
    lastPicture_ = picture;
    return lastPicture_;
}

// The blocks a whole picture would have had: made once a later look needs
// them to share what did not change.
void FlightRecorder::cutIntoBlocks(Picture& picture) {
    const std::int32_t width = picture.width();
    const std::int32_t height = picture.height();
    const std::int32_t across = blocksAcross(width);
    const std::int32_t down = blocksAcross(height);
    picture.blocks.reserve(static_cast<std::size_t>(across) * static_cast<std::size_t>(down));
    for (std::int32_t top = 0; top < height; top += kBlockSide) {
        const std::int32_t rows = std::min(kBlockSide, height - top);
        for (std::int32_t left = 0; left < width; left += kBlockSide) {
            const auto columns = static_cast<std::size_t>(std::min(kBlockSide, width - left));
            const std::uint32_t* first = picture.whole->pixels.data() + static_cast<std::ptrdiff_t>(top) * width + left;
            picture.blocks.push_back(
                std::make_shared<const Block>(packedRows(first, width, columns, rows), pixelBytes_));
        }
    }
    picture.whole.reset();
}

std::shared_ptr<const FlightRecorder::Picture> FlightRecorder::keep(const CapturedArea& area,
                                                                    const WindowRect& requested) {
    (void)requested;
    const WindowRect kept{area.left, area.top, area.left + area.width, area.top + area.height};
    Picture* before = lastPicture_.get();
    if (!before || !sameArea(before->area, kept)) return keepWhole(area);
    const auto rowOf = [&](std::int32_t y) { return area.pixels + static_cast<std::ptrdiff_t>(y) * area.stride; };
    if (before->whole) {
        const auto rowBytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
        const std::uint32_t* wholeRows = before->whole->pixels.data();
        std::int32_t y = 0;
        while (y < area.height &&
               std::memcmp(rowOf(y), wholeRows + static_cast<std::ptrdiff_t>(y) * area.width, rowBytes) == 0)
            ++y;
        if (y == area.height) return lastPicture_;
        cutIntoBlocks(*before);
    }
    auto picture = std::make_shared<Picture>();
    picture->area = kept;
    const std::int32_t across = blocksAcross(area.width);
    const std::int32_t down = blocksAcross(area.height);
    picture->blocks.reserve(static_cast<std::size_t>(across) * static_cast<std::size_t>(down));
    bool changed = false;
    for (std::int32_t top = 0; top < area.height; top += kBlockSide) {
        const std::int32_t rows = std::min(kBlockSide, area.height - top);
        for (std::int32_t left = 0; left < area.width; left += kBlockSide) {
            const auto columns = static_cast<std::size_t>(std::min(kBlockSide, area.width - left));
            const std::size_t index = picture->blocks.size();
            const Block& old = *before->blocks[index];
            bool same = true;
            for (std::int32_t y = 0; y < rows && same; ++y)
                same = std::memcmp(rowOf(top + y) + left, old.pixels.data() + static_cast<std::size_t>(y) * columns,
                                   columns * sizeof(std::uint32_t)) == 0;
            if (same) {
                picture->blocks.push_back(before->blocks[index]);
                continue;
            }
            changed = true;
            picture->blocks.push_back(
                std::make_shared<const Block>(packedRows(rowOf(top) + left, area.stride, columns, rows), pixelBytes_));
        }
    }
    if (!changed) return lastPicture_;
    lastPicture_ = picture;
    return lastPicture_;
}

void FlightRecorder::noteCapture(std::int64_t atUs, CaptureSource source, const WindowRect& area,
                                 const CapturedArea* out) {
    if (!started_) return;
    std::shared_ptr<const Picture> picture;
    if (out && out->pixels && out->width > 0 && out->height > 0) picture = keep(*out, area);
    Entry entry{RecordedCall{DesktopCall::Capture,
                             atUs,
                             {source == CaptureSource::WindowImage ? 1 : 0, area.left, area.top, area.right,
                              area.bottom, picture ? 0 : -1}},
                picture};
    calls_ += entryBytes(entry);
    entries_.push_back(std::move(entry));
    ++looks_;
    evict();
}

std::int32_t FlightRecorder::distinctPictures() const {
    std::int32_t distinct = 0;
    const Picture* last = nullptr;
    // Pictures are shared only between neighbours: a picture that comes
    // back after another is kept anew.
    for (const Entry& entry : entries_) {
        if (!entry.picture || entry.picture.get() == last) continue;
        last = entry.picture.get();
        ++distinct;
    }
    return distinct;
}

void FlightRecorder::evict() {
    const auto firstLookUs = [this] {
        const auto look = std::find_if(entries_.begin(), entries_.end(),
                                       [](const Entry& e) { return e.call.call == DesktopCall::Capture; });
        return look == entries_.end() ? entries_.back().call.atUs : look->call.atUs;
    };
    while (looks_ > 1) {
        const bool tooMany = looks_ > limits_.looks;
        const bool tooLong = entries_.back().call.atUs - firstLookUs() > limits_.spanUs;
        const bool tooLarge = bytes() > limits_.bytes;
        const bool tooManyFiles =
            entries_.back().call.call == DesktopCall::Capture && distinctPictures() > limits_.distinctPictures;
        if (!tooMany && !tooLong && !tooLarge && !tooManyFiles) return;
        dropOldestLook();
    }
}

// The first look and every call before the next: the recording then begins
// with a look.
void FlightRecorder::dropOldestLook() {
    bool droppedLook = false;
    while (!entries_.empty()) {
        const bool isLook = entries_.front().call.call == DesktopCall::Capture;
        if (isLook && droppedLook) break;
        if (isLook) {
            droppedLook = true;
            --looks_;
        }
        calls_ -= entryBytes(entries_.front());
        entries_.pop_front();
    }
    start_.trimmed = true;
}

Recording FlightRecorder::snapshot() const {
    Recording recording;
    recording.start = start_;
    std::map<const Picture*, std::int64_t> indexOf;
    for (const Entry& entry : entries_) {
        RecordedCall call = entry.call;
        if (entry.picture) {
            const auto [at, fresh] =
                indexOf.try_emplace(entry.picture.get(), static_cast<std::int64_t>(recording.pictures.size()));
            if (fresh) {
                const Picture& kept = *entry.picture;
                Bitmap whole;
                whole.create(kept.area.right, kept.area.bottom, 32);
                if (kept.whole)
                    whole.writePixels(kept.area.left, kept.area.top, kept.width(), kept.height(), kept.width(),
                                      kept.whole->pixels.data());
                const std::int32_t across = blocksAcross(kept.width());
                for (std::size_t i = 0; i < kept.blocks.size(); ++i) {
                    const auto bx = static_cast<std::int32_t>(i) % across;
                    const auto by = static_cast<std::int32_t>(i) / across;
                    const std::int32_t columns = std::min(kBlockSide, kept.width() - bx * kBlockSide);
                    const std::int32_t rows = std::min(kBlockSide, kept.height() - by * kBlockSide);
                    whole.writePixels(kept.area.left + bx * kBlockSide, kept.area.top + by * kBlockSide, columns, rows,
                                      columns, kept.blocks[i]->pixels.data());
                }
                recording.pictures.push_back(std::move(whole));
            }
            call.values.back() = at->second;
        }
        recording.calls.push_back(std::move(call));
    }
    return recording;
}

}  // namespace pelmora
