#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/recording.h"

namespace pelmora {

// Plays a recording back: a fresh program state, F4's start with the
// recorded speed and boxes, then ticks until the run stops or the recording
// runs out, on the unit tests' fake desktop answering every call with the
// recorded answer at the recorded time. The run's clicks, verdicts and stop
// are recorded again and set against the recording's.
struct ReplayResult {
    std::string error;                     // why it could not be played at all, or ""
    std::vector<std::string> differences;  // where the run decided otherwise
    std::int32_t callsPlayed = 0;
    std::int32_t clicks = 0;
    std::int32_t verdicts = 0;
    std::string stop;  // the stop's status name, "" when the run did not stop
    bool same() const { return error.empty() && differences.empty(); }
};

ReplayResult replayRecording(const Recording& recording);

// The recording read from a folder (docs/recording.md), or why not.
struct RecordingLoad {
    Recording recording;
    std::string error;
};
RecordingLoad loadRecordingFolder(const std::string& folder);

// Writes a recording into a folder that exists: events.txt and the pictures.
bool writeRecordingFolder(const Recording& recording, const std::string& folder);

}  // namespace pelmora
