#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/desktop.h"
#include "platform/status.h"
#include "run/recording.h"

namespace pelmora {

// The last moments of a run, kept in memory for a player to send when the
// run goes wrong: every desktop call with its answer, the looks' pictures,
// the verdicts and the stop (recording.h). Bounded three ways: at most
// `looks` captures, the oldest at most `spanUs` before the newest, and at
// most `bytes` of memory, pictures and calls together; the oldest look goes
// first, with every call up to the next one. A picture is kept as blocks,
// each shared with the look before when its pixels are the same, so a look
// costs a comparison and the copy of what changed: no compression sits
// between a pair's two clicks. A picture with none of its area before is
// kept whole, one copy, and cut into blocks only when the next look of its
// area differs from it: the press and the first look pay no more than that.
class FlightRecorder {
public:
    struct Limits {
        std::int32_t looks = 200;
        std::int64_t spanUs = 5'000'000;
        std::int64_t bytes = 20 * 1024 * 1024;
        // Each distinct picture becomes a file of about 1 MB in the folder
        // written: this many at most keeps a recording near 32 MB on disk.
        std::int32_t distinctPictures = 30;
    };

    FlightRecorder() : FlightRecorder(Limits{}) {}
    explicit FlightRecorder(Limits limits) : limits_(limits) {}
    FlightRecorder(const FlightRecorder&) = delete;
    FlightRecorder& operator=(const FlightRecorder&) = delete;
    ~FlightRecorder();

    // A new run's recording: what came before is let go.
    void begin(const RecordingStart& start);
    // Whether a recording is under way (begin was called).
    bool recording() const { return started_; }

    // Stamped with the time of the call before it.
    static constexpr std::int64_t kLastTime = -1;
    void note(DesktopCall call, std::int64_t atUs, std::vector<std::int64_t> values);
    // A capture: its pixels when it succeeded (out), else nothing.
    void noteCapture(std::int64_t atUs, CaptureSource source, const WindowRect& area, const CapturedArea* out);
    // The run stopped with this status; doubted: it ended on a summary it
    // does not believe; fault: the stop is worth a recording by itself (not
    // the player's own, not a cleared board believed). Kept until taken.
    void noteStop(Status status, bool doubted, bool fault);

    struct StopNote {
        Status status = Status::PressToStart;
        bool doubted = false;
        bool fault = false;
    };
    // The stop noted since the last call, once.
    std::optional<StopNote> takeStop() { return std::exchange(stop_, std::nullopt); }

    // The recording as it stands, pictures whole.
    Recording snapshot() const;

    std::int32_t looks() const { return looks_; }
    std::int64_t bytes() const { return calls_ + pixelBytes_; }
    std::int32_t distinctPictures() const;

    struct Block;
    struct Picture;

private:
    struct Entry {
        RecordedCall call;
        std::shared_ptr<const Picture> picture;  // Capture calls that copied pixels
    };
    std::shared_ptr<const Picture> keep(const CapturedArea& area, const WindowRect& requested);
    std::shared_ptr<const Picture> keepWhole(const CapturedArea& area);
    void cutIntoBlocks(Picture& picture);
    void evict();
    void dropOldestLook();
    static std::int64_t entryBytes(const Entry& entry);

    Limits limits_;
    bool started_ = false;
    RecordingStart start_;
    std::deque<Entry> entries_;
    std::int32_t looks_ = 0;
    std::int64_t calls_ = 0;                // bytes of the entries themselves
    std::int64_t pixelBytes_ = 0;           // bytes of the blocks alive
    std::shared_ptr<Picture> lastPicture_;  // may yet be cut into blocks
    std::optional<StopNote> stop_;
};

}  // namespace pelmora
