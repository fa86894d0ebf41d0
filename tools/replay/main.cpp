// pelmora-replay FOLDER: plays a flight recording back (docs/recording.md)
// and says whether the run takes the same decisions and clicks.
// Exit codes: 0 the same, 1 the run decided otherwise, 2 the recording
// cannot be read or played.
#include <cstdio>
#include <string>

#include "replay.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelmora-replay FOLDER\n");
        return 2;
    }
    const pelmora::RecordingLoad load = pelmora::loadRecordingFolder(argv[1]);
    if (!load.error.empty()) {
        std::fprintf(stderr, "pelmora-replay: %s: %s\n", argv[1], load.error.c_str());
        return 2;
    }
    const pelmora::ReplayResult result = pelmora::replayRecording(load.recording);
    if (!result.error.empty()) {
        std::fprintf(stderr, "pelmora-replay: %s: %s\n", argv[1], result.error.c_str());
        return 2;
    }
    std::printf("%d calls played, %d clicks, %d looks judged, stop: %s\n", result.callsPlayed, result.clicks,
                result.verdicts, result.stop.empty() ? "none" : result.stop.c_str());
    for (const std::string& difference : result.differences) std::printf("differs: %s\n", difference.c_str());
    std::printf(result.same() ? "same decisions and clicks\n" : "the run decides otherwise\n");
    return result.same() ? 0 : 1;
}
