#include "read_cost.h"

#include <algorithm>
#include <chrono>

#include <ctime>

namespace tile_likeness {

namespace {

constexpr int kRuns = 7;
constexpr int kReadsPerRun = 20000;

// Processor time of this thread: the machine is shared, and time spent
// waiting for a core is not the reader's.
std::chrono::nanoseconds threadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

double oneRun(const pelmora::PictureReader& reader, const std::vector<pelmora::TileBytes>& pictures) {
    std::int64_t answers = 0;  // used below, so the reads cannot be left out
    const auto start = threadTime();
    for (int i = 0; i < kReadsPerRun; ++i) {
        const auto read = reader.read(pictures[static_cast<std::size_t>(i) % pictures.size()]);
        answers += read ? *read : -1;
    }
    const auto elapsed = threadTime() - start;
    volatile std::int64_t sink = answers;
    static_cast<void>(sink);
    return std::chrono::duration<double, std::nano>(elapsed).count() / kReadsPerRun;
}

}  // namespace

ReadCost readCost(const pelmora::PictureReader& reader, const std::vector<pelmora::TileBytes>& pictures) {
    reader.limit();  // the set's distances are worked out once, before timing
    std::vector<double> runs;
    runs.reserve(kRuns);
    for (int run = 0; run < kRuns; ++run) runs.push_back(oneRun(reader, pictures));
    std::sort(runs.begin(), runs.end());
    return {runs[kRuns / 2], runs.front()};
}

}  // namespace tile_likeness
