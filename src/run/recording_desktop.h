#pragma once

#include "platform/desktop.h"
#include "run/flight_recorder.h"

namespace pelmora {

// The desktop the run is given while a flight recorder listens: every call
// goes to the real desktop unchanged, and its question and answer go to the
// recorder. The run sees exactly what it would see without it.
class RecordingDesktop final : public Desktop {
public:
    RecordingDesktop(Desktop& inner, FlightRecorder& recorder) : inner_(inner), recorder_(recorder) {}

    FlightRecorder& recorder() { return recorder_; }
    // A new run's recording. The calls a run makes before it first reads the
    // clock are stamped with the clock as it reads now: an older reading (the
    // last run's, or none) would make the run's first look seem long past
    // and let it go beyond the span.
    void begin(const RecordingStart& start);
    Desktop& inner() { return inner_; }

    WindowHandle findWindow(std::string_view titleUtf8) override;
    WindowView viewWindow(WindowHandle window) override;
    WindowHandle topLevelWindowAt(std::int32_t screenX, std::int32_t screenY) override;
    std::vector<CoveringWindow> windowsOver(WindowHandle window, const WindowRect& area) override;
    bool onScreen(const WindowRect& area) override;
    bool moveOwnWindowOff(const WindowRect& area) override;
    bool captureArea(WindowHandle window, CaptureSource source, const WindowRect& area, CapturedArea& out) override;
    bool windowAnswers(WindowHandle window, std::int64_t timeoutUs) override;
    bool click(std::int32_t screenX, std::int32_t screenY, std::int32_t kind) override;
    void movePointerTo(std::int32_t screenX, std::int32_t screenY) override;
    std::int64_t lastPressUs() override;
    std::int64_t droppedClicks() override;
    std::int64_t lastInputUs() override;
    void wait(std::int64_t microseconds) override;
    std::int64_t microseconds() override;
    void showHint(const WindowRect& firstFrame, const WindowRect& secondFrame) override;
    void hideHint() override;
    bool restartAsAdministrator(std::string_view millisecondsText) override;

private:
    void note(DesktopCall call, std::vector<std::int64_t> values);

    Desktop& inner_;
    FlightRecorder& recorder_;
    std::int64_t lastClockUs_ = 0;
};

}  // namespace pelmora
