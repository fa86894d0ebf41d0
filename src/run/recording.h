#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace pelmora {

// Every question the run asks the desktop, and the two things the run itself
// tells the recorder (a look's verdict, the stop). A recording is these in
// the order they happened, each with its answer, so that a run fed the same
// answers in the same order takes the same decisions.
enum class DesktopCall : std::uint8_t {
    Find,      // the game window found by title: handle
    View,      // exists visible minimized left top right bottom monitorDpi windowDpi gdiScaled elevated
    At,        // x y -> handle
    Over,      // left top right bottom -> others ours (windows over the area)
    OnScreen,  // left top right bottom -> 0/1
    MoveOff,   // -> 0/1
    Capture,   // source left top right bottom -> picture index, -1 when nothing was copied
    Answers,   // timeoutUs -> 0/1
    Click,     // x y kind -> 0/1
    Pointer,   // x y
    Press,     // -> microseconds
    Dropped,   // -> count
    Input,     // -> microseconds
    Wait,      // microseconds
    Clock,     // -> microseconds
    Hint,      // two frames: 8 numbers
    HideHint,
    Restart,  // -> 0/1
    Verdict,  // the look judged: kind lost removed answered, then the model's type of every cell
    Stop,     // status doubted
};

inline constexpr std::int32_t kDesktopCallKinds = static_cast<std::int32_t>(DesktopCall::Stop) + 1;

// The name a call has in the events file, e.g. "capture".
const char* desktopCallName(DesktopCall call);
// How many numbers follow it there; Verdict's count includes its model.
std::int32_t desktopCallValues(DesktopCall call);

// How a look came out, as the verdict line names it.
enum class LookKind : std::uint8_t { Same, Updated, NewBoard, Unsettled, Covered, Closed, Minimized };

struct RecordedCall {
    DesktopCall call = DesktopCall::Clock;
    std::int64_t atUs = 0;             // the desktop's clock when it was asked
    std::vector<std::int64_t> values;  // desktopCallValues(call) of them
};

// What the run was started with: the controls it reads at F4.
struct RecordingStart {
    std::string pelmoraVersion;
    std::int32_t periodMs = 0;
    bool stopWhenDone = false;
    bool hinting = false;
    // The recording lost its first calls to the bounds: it begins mid-run
    // and cannot be played back from a start.
    bool trimmed = false;
};

// A run's recording as it is written and read: the calls, and the distinct
// pictures the captures returned, each the capture's area at its place in
// the window's image (black elsewhere).
struct Recording {
    RecordingStart start;
    std::vector<RecordedCall> calls;
    std::vector<Bitmap> pictures;
};

}  // namespace pelmora
