#include "replay.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "fakes.h"
#include "run/flight_recorder.h"
#include "run/press.h"
#include "run/recording_desktop.h"
#include "run/recording_format.h"
#include "run/run.h"
#include "ui/program_state.h"

namespace pelmora {

namespace {

using testing::EventLog;
using testing::FakeControls;
using testing::FakeDesktop;

// The unit tests' fake desktop, its every answer taken from the recording
// in order. A call the recording does not have next is a difference: the
// run asked otherwise than it did when recorded, and nothing after it can
// be compared.
class ReplayDesktop final : public FakeDesktop {
public:
    ReplayDesktop(EventLog& log, const Recording& recording) : FakeDesktop(log), recording_(recording) {}

    std::string divergence;
    bool exhausted() const { return next_ >= recording_.calls.size() || !divergence.empty(); }
    std::int32_t played() const { return static_cast<std::int32_t>(next_); }

    WindowHandle findWindow(std::string_view title) override {
        const RecordedCall* call = take(DesktopCall::Find);
        FakeDesktop::findWindow(title);
        return call ? static_cast<WindowHandle>(call->values[0]) : 0;
    }
    WindowView viewWindow(WindowHandle) override {
        const RecordedCall* call = take(DesktopCall::View);
        if (!call) return {};
        const std::vector<std::int64_t>& v = call->values;
        WindowView view;
        view.exists = v[0] != 0;
        view.visible = v[1] != 0;
        view.minimized = v[2] != 0;
        view.rect = rectAt(v, 3);
        view.monitorDpi = static_cast<std::int32_t>(v[7]);
        view.windowDpi = static_cast<std::int32_t>(v[8]);
        view.gdiScaled = v[9] != 0;
        view.elevatedAboveUs = v[10] != 0;
        return view;
    }
    WindowHandle topLevelWindowAt(std::int32_t, std::int32_t) override {
        const RecordedCall* call = take(DesktopCall::At);
        return call ? static_cast<WindowHandle>(call->values[2]) : 0;
    }
    std::vector<CoveringWindow> windowsOver(WindowHandle, const WindowRect&) override {
        const RecordedCall* call = take(DesktopCall::Over);
        std::vector<CoveringWindow> over;
        if (!call) return over;
        for (std::int64_t i = 0; i < call->values[4]; ++i) over.push_back(CoveringWindow{1, false});
        for (std::int64_t i = 0; i < call->values[5]; ++i) over.push_back(CoveringWindow{2, true});
        return over;
    }
    bool onScreen(const WindowRect&) override { return answer(DesktopCall::OnScreen, 4); }
    bool moveOwnWindowOff(const WindowRect&) override { return answer(DesktopCall::MoveOff, 0); }
    bool captureArea(WindowHandle window, CaptureSource source, const WindowRect& area, CapturedArea& out) override {
        const RecordedCall* call = take(DesktopCall::Capture);
        if (!call || call->values[5] < 0) return false;
        images[window] = recording_.pictures[static_cast<std::size_t>(call->values[5])];
        return FakeDesktop::captureArea(window, source, area, out);
    }
    bool windowAnswers(WindowHandle, std::int64_t) override { return answer(DesktopCall::Answers, 1); }
    bool click(std::int32_t x, std::int32_t y, std::int32_t kind) override {
        const RecordedCall* call = take(DesktopCall::Click);
        if (!call) return false;
        if (call->values[0] != x || call->values[1] != y) {
            divergence = "call " + std::to_string(next_) + ": the run clicked at (" + std::to_string(x) + ", " +
                         std::to_string(y) + "), the recording at (" + std::to_string(call->values[0]) + ", " +
                         std::to_string(call->values[1]) + ")";
        }
        FakeDesktop::click(x, y, kind);
        return call->values[3] != 0;
    }
    void movePointerTo(std::int32_t, std::int32_t) override { take(DesktopCall::Pointer); }
    std::int64_t lastPressUs() override { return value(DesktopCall::Press); }
    std::int64_t droppedClicks() override { return value(DesktopCall::Dropped); }
    std::int64_t lastInputUs() override { return value(DesktopCall::Input); }
    void wait(std::int64_t us) override {
        take(DesktopCall::Wait);
        FakeDesktop::wait(us);
    }
    std::int64_t microseconds() override {
        const RecordedCall* call = take(DesktopCall::Clock);
        if (call) clock = call->values[0];
        return clock;
    }
    void showHint(const WindowRect& a, const WindowRect& b) override {
        take(DesktopCall::Hint);
        FakeDesktop::showHint(a, b);
    }
    void hideHint() override {
        take(DesktopCall::HideHint);
        FakeDesktop::hideHint();
    }
    bool restartAsAdministrator(std::string_view) override { return answer(DesktopCall::Restart, 0); }

private:
    static WindowRect rectAt(const std::vector<std::int64_t>& v, std::size_t i) {
        return {static_cast<std::int32_t>(v[i]), static_cast<std::int32_t>(v[i + 1]),
                static_cast<std::int32_t>(v[i + 2]), static_cast<std::int32_t>(v[i + 3])};
    }
    // The next desktop call, passing over what the run told the recorder.
    const RecordedCall* take(DesktopCall wanted) {
        if (!divergence.empty()) return nullptr;
        while (next_ < recording_.calls.size() && (recording_.calls[next_].call == DesktopCall::Verdict ||
                                                   recording_.calls[next_].call == DesktopCall::Stop))
            ++next_;
        if (next_ >= recording_.calls.size()) {
            divergence = "the run asked " + std::string(desktopCallName(wanted)) + " after the recording ended";
            return nullptr;
        }
        const RecordedCall& call = recording_.calls[next_];
        if (call.call != wanted) {
            divergence = "call " + std::to_string(next_) + ": the run asked " + desktopCallName(wanted) +
                         ", the recording has " + desktopCallName(call.call);
            return nullptr;
        }
        ++next_;
        return &call;
    }
    bool answer(DesktopCall wanted, std::size_t i) {
        const RecordedCall* call = take(wanted);
        return call && call->values[i] != 0;
    }
    std::int64_t value(DesktopCall wanted) {
        const RecordedCall* call = take(wanted);
        return call ? call->values[0] : 0;
    }

    const Recording& recording_;
    std::size_t next_ = 0;
};

// The decisions of a recording: what the run did and concluded, in order.
std::vector<const RecordedCall*> decisions(const std::vector<RecordedCall>& calls) {
    std::vector<const RecordedCall*> found;
    for (const RecordedCall& call : calls) {
        if (call.call == DesktopCall::Click || call.call == DesktopCall::Verdict || call.call == DesktopCall::Stop ||
            call.call == DesktopCall::Hint)
            found.push_back(&call);
    }
    return found;
}

std::string described(const RecordedCall& call) {
    std::string text = desktopCallName(call.call);
    if (call.call == DesktopCall::Stop) return text + " " + statusName(static_cast<Status>(call.values[0]));
    for (std::size_t i = 0; i < call.values.size() && i < 4; ++i) {
        text += ' ';
        text += std::to_string(call.values[i]);  // GCC 12 takes " " + a string for an overlapping copy
    }
    return text;
}

void compare(const Recording& recorded, const Recording& replayed, ReplayResult& result) {
    const std::vector<const RecordedCall*> was = decisions(recorded.calls);
    const std::vector<const RecordedCall*> now = decisions(replayed.calls);
    for (std::size_t i = 0; i < std::max(was.size(), now.size()) && result.differences.size() < 10; ++i) {
        if (i >= now.size()) {
            result.differences.push_back("decision " + std::to_string(i + 1) + ": recorded " + described(*was[i]) +
                                         ", the replay did not get there");
        } else if (i >= was.size()) {
            result.differences.push_back("decision " + std::to_string(i + 1) + ": the replay went on with " +
                                         described(*now[i]));
        } else if (was[i]->call != now[i]->call || was[i]->values != now[i]->values) {
            result.differences.push_back("decision " + std::to_string(i + 1) + ": recorded " + described(*was[i]) +
                                         ", replayed " + described(*now[i]));
        }
    }
    for (const RecordedCall* call : now) {
        if (call->call == DesktopCall::Click) ++result.clicks;
        if (call->call == DesktopCall::Verdict) ++result.verdicts;
        if (call->call == DesktopCall::Stop) result.stop = statusName(static_cast<Status>(call->values[0]));
    }
}

}  // namespace

ReplayResult replayRecording(const Recording& recording) {
    ReplayResult result;
    if (recording.start.trimmed) {
        result.error =
            "the recording begins in the middle of a run (its first looks were let go to keep it small): "
            "it cannot be played from a start; its pictures and events can still be read";
        return result;
    }
    EventLog log;
    ReplayDesktop replay(log, recording);
    FlightRecorder::Limits unbounded{1 << 30, std::int64_t{1} << 60, std::int64_t{1} << 60, 1 << 30};
    FlightRecorder again(unbounded);
    again.begin(recording.start);
    RecordingDesktop desktop(replay, again);
    FakeControls controls(log);
    controls.checkedFlags[ControlId::stopWhenDoneBox] = recording.start.stopWhenDone;
    controls.contents[ControlId::millisecondsBox] = std::to_string(recording.start.periodMs);

    std::unique_ptr<ProgramState> state = initState();
    const CaptureOutcome capture = readGameAtPress(*state, state->run, desktop);
    state->run.hinting = recording.start.hinting;
    Run(*state, state->run, desktop, controls).start(capture, recording.start.periodMs);
    // Each tick asks the clock at least once: ticks that came while the
    // recorded run waited are the recorded ticks, one for one.
    while (controls.period(ControlId::clickTimer) != 0 && !replay.exhausted())
        Run(*state, state->run, desktop, controls).tick();
    result.callsPlayed = replay.played();
    compare(recording, again.snapshot(), result);
    if (!replay.divergence.empty()) result.differences.insert(result.differences.begin(), replay.divergence);
    return result;
}

RecordingLoad loadRecordingFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    RecordingLoad load;
    const auto readFile = [](const fs::path& path, std::size_t most, std::string& bytes) -> std::string {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) return path.filename().string() + " is missing or is not a file";
        const std::uintmax_t size = fs::file_size(path, error);
        if (error) return path.filename().string() + " cannot be read";
        if (size > most) return path.filename().string() + " is larger than " + std::to_string(most >> 20) + " MiB";
        std::ifstream in(path, std::ios::binary);
        bytes.assign(static_cast<std::size_t>(size), '\0');
        if (!in.read(bytes.data(), static_cast<std::streamsize>(size)))
            return path.filename().string() + " cannot be read";
        return "";
    };
    std::string text;
    load.error = readFile(fs::path(folder) / kRecordingEventsName, kMaxEventsBytes, text);
    if (!load.error.empty()) return load;
    EventsRead events = readRecordingEvents(text);
    if (!events.error.empty()) {
        load.error = events.error;
        return load;
    }
    load.recording = std::move(*events.recording);
    for (std::int32_t i = 0; i < events.pictureCount; ++i) {
        std::string bytes;
        load.error = readFile(fs::path(folder) / recordingPictureName(i), kMaxPictureBytes, bytes);
        if (load.error.empty())
            load.error = readRecordingPicture(load.recording, i,
                                              {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        if (!load.error.empty()) return load;
    }
    return load;
}

bool writeRecordingFolder(const Recording& recording, const std::string& folder) {
    namespace fs = std::filesystem;
    const auto write = [](const fs::path& path, const void* data, std::size_t size) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        return static_cast<bool>(out);
    };
    const std::string text = recordingEventsText(recording);
    if (!write(fs::path(folder) / kRecordingEventsName, text.data(), text.size())) return false;
    for (std::size_t i = 0; i < recording.pictures.size(); ++i) {
        const std::vector<std::uint8_t> bytes = recordingPictureBmp(recording.pictures[i]);
        if (!write(fs::path(folder) / recordingPictureName(static_cast<std::int32_t>(i)), bytes.data(), bytes.size()))
            return false;
    }
    return true;
}

}  // namespace pelmora
