#include "run/recording_desktop.h"

#include <algorithm>

namespace pelmora {

namespace {

std::int64_t yes(bool value) { return value ? 1 : 0; }

}  // namespace

// Stamped with the run's last reading of the clock: asking the clock afresh
// would cost a call per answer, and a desktop played back answers the
// run's own readings alone.
void RecordingDesktop::note(DesktopCall call, std::vector<std::int64_t> values) {
    if (!recorder_.recording()) return;
    recorder_.note(call, lastClockUs_, std::move(values));
}

void RecordingDesktop::begin(const RecordingStart& start) {
    lastClockUs_ = inner_.microseconds();
    recorder_.begin(start);
}

WindowHandle RecordingDesktop::findWindow(std::string_view titleUtf8) {
    const WindowHandle window = inner_.findWindow(titleUtf8);
    note(DesktopCall::Find, {static_cast<std::int64_t>(window)});
    return window;
}

WindowView RecordingDesktop::viewWindow(WindowHandle window) {
    const WindowView v = inner_.viewWindow(window);
    note(DesktopCall::View, {yes(v.exists), yes(v.visible), yes(v.minimized), v.rect.left, v.rect.top, v.rect.right,
                             v.rect.bottom, v.monitorDpi, v.windowDpi, yes(v.gdiScaled), yes(v.elevatedAboveUs)});
    return v;
}

WindowHandle RecordingDesktop::topLevelWindowAt(std::int32_t screenX, std::int32_t screenY) {
    const WindowHandle window = inner_.topLevelWindowAt(screenX, screenY);
    note(DesktopCall::At, {screenX, screenY, static_cast<std::int64_t>(window)});
    return window;
}

std::vector<CoveringWindow> RecordingDesktop::windowsOver(WindowHandle window, const WindowRect& area) {
    std::vector<CoveringWindow> covers = inner_.windowsOver(window, area);
    const auto ours = std::count_if(covers.begin(), covers.end(), [](const CoveringWindow& c) { return c.ours; });
    note(DesktopCall::Over,
         {area.left, area.top, area.right, area.bottom, static_cast<std::int64_t>(covers.size()) - ours, ours});
    return covers;
}

bool RecordingDesktop::onScreen(const WindowRect& area) {
    const bool shown = inner_.onScreen(area);
    note(DesktopCall::OnScreen, {area.left, area.top, area.right, area.bottom, yes(shown)});
    return shown;
}

bool RecordingDesktop::moveOwnWindowOff(const WindowRect& area) {
    const bool moved = inner_.moveOwnWindowOff(area);
    note(DesktopCall::MoveOff, {yes(moved)});
    return moved;
}

bool RecordingDesktop::captureArea(WindowHandle window, CaptureSource source, const WindowRect& area,
                                   CapturedArea& out) {
    const bool copied = inner_.captureArea(window, source, area, out);
    if (recorder_.recording()) recorder_.noteCapture(lastClockUs_, source, area, copied ? &out : nullptr);
    return copied;
}

bool RecordingDesktop::windowAnswers(WindowHandle window, std::int64_t timeoutUs) {
    const bool answers = inner_.windowAnswers(window, timeoutUs);
    note(DesktopCall::Answers, {timeoutUs, yes(answers)});
    return answers;
}

bool RecordingDesktop::click(std::int32_t screenX, std::int32_t screenY, std::int32_t kind) {
    const bool taken = inner_.click(screenX, screenY, kind);
    note(DesktopCall::Click, {screenX, screenY, kind, yes(taken)});
    return taken;
}

void RecordingDesktop::movePointerTo(std::int32_t screenX, std::int32_t screenY) {
    inner_.movePointerTo(screenX, screenY);
    note(DesktopCall::Pointer, {screenX, screenY});
}

std::int64_t RecordingDesktop::lastPressUs() {
    const std::int64_t us = inner_.lastPressUs();
    note(DesktopCall::Press, {us});
    return us;
}

std::int64_t RecordingDesktop::droppedClicks() {
    const std::int64_t dropped = inner_.droppedClicks();
    note(DesktopCall::Dropped, {dropped});
    return dropped;
}

std::int64_t RecordingDesktop::lastInputUs() {
    const std::int64_t us = inner_.lastInputUs();
    note(DesktopCall::Input, {us});
    return us;
}

void RecordingDesktop::wait(std::int64_t microseconds) {
    inner_.wait(microseconds);
    note(DesktopCall::Wait, {microseconds});
}

std::int64_t RecordingDesktop::microseconds() {
    lastClockUs_ = inner_.microseconds();
    if (recorder_.recording()) recorder_.note(DesktopCall::Clock, lastClockUs_, {lastClockUs_});
    return lastClockUs_;
}

void RecordingDesktop::showHint(const WindowRect& firstFrame, const WindowRect& secondFrame) {
    const WindowRect& a = firstFrame;
    const WindowRect& b = secondFrame;
    inner_.showHint(a, b);
    note(DesktopCall::Hint, {a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom});
}

void RecordingDesktop::hideHint() {
    inner_.hideHint();
    note(DesktopCall::HideHint, {});
}

bool RecordingDesktop::restartAsAdministrator(std::string_view millisecondsText) {
    const bool restarted = inner_.restartAsAdministrator(millisecondsText);
    note(DesktopCall::Restart, {yes(restarted)});
    return restarted;
}

}  // namespace pelmora
