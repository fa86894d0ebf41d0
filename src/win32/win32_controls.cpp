#include "win32/win32_controls.h"

#include <commctrl.h>
#include <timeapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win32/wide_text.h"
#include "win32/win32_desktop_parts.h"
#include "ui/control_layout.h"
#include "ui/hot_key_choice.h"
#include "ui/status_text.h"

namespace pelmora {

namespace {

std::wstring windowText(HWND handle) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
    const int length = GetWindowTextW(handle, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

// Only the end-to-end tests set PELMORA_TEST_STATUS_LOG: each status line
// and title shown is appended to that file, "<counter ms> status|title
// <text>", so that a test can set every board summary against the game's log.
void logForTests(const char* what, std::string_view text) {
    static std::FILE* const log = [] {
        const char* path = std::getenv("PELMORA_TEST_STATUS_LOG");
        return path && *path ? std::fopen(path, "a") : nullptr;
    }();
    if (!log) return;
    std::fprintf(log, "%.3f %s %.*s\n", static_cast<double>(win32::counterMicroseconds()) / 1000.0, what,
                 static_cast<int>(text.size()), text.data());
    std::fflush(log);
}

}  // namespace

void holdFineTimerResolution(ControlWindowState& state, bool hold) {
    if (hold == state.fineTimerResolution) return;
    if (hold) {
        timeBeginPeriod(1);
    } else {
        timeEndPeriod(1);
    }
    state.fineTimerResolution = hold;
}

HWND Win32Controls::handleOf(ControlId control) const {
    const auto layout = findControlLayout(controlName(control));
    return layout ? GetDlgItem(window_, layout->id) : nullptr;
}

std::string Win32Controls::content(ControlId control) { return toUtf8(windowText(handleOf(control))); }

void Win32Controls::setContent(ControlId control, std::string_view text) {
    const HWND handle = handleOf(control);
    const std::wstring wide = toWide(text);
    // An unchanged text raises no content-changed event: that is what ends
    // the chain between the milliseconds box and the slider.
    if (windowText(handle) == wide) return;
    SetWindowTextW(handle, wide.c_str());
}

bool Win32Controls::disabled(ControlId control) { return !IsWindowEnabled(handleOf(control)); }

void Win32Controls::setDisabled(ControlId control, bool disabled) { EnableWindow(handleOf(control), !disabled); }

bool Win32Controls::checked(ControlId control) {
    return SendMessageW(handleOf(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::int32_t Win32Controls::position(ControlId control) {
    return static_cast<std::int32_t>(SendMessageW(handleOf(control), TBM_GETPOS, 0, 0));
}

void Win32Controls::setPosition(ControlId control, std::int32_t position) {
    // TBM_SETPOS raises no position-changed event; the slider clamps the
    // value to its range, so a box value above 1000 puts it at 1000.
    const HWND slider = handleOf(control);
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    state_.sliderPosition = static_cast<std::int32_t>(SendMessageW(slider, TBM_GETPOS, 0, 0));
}

std::int32_t Win32Controls::period(ControlId) { return state_.timerPeriod; }

void Win32Controls::setPeriod(ControlId control, std::int32_t milliseconds) {
    // The period is kept as written, so a negative one still reads as
    // "running" and the next F4 stops it; only a positive one ticks.
    state_.timerPeriod = milliseconds;
    const auto layout = findControlLayout(controlName(control));
    const UINT_PTR timerId = layout ? static_cast<UINT_PTR>(layout->id) : 0;
    if (milliseconds > 0) {
        holdFineTimerResolution(state_, true);
        SetTimer(window_, timerId, static_cast<UINT>(milliseconds), nullptr);
    } else {
        KillTimer(window_, timerId);
        holdFineTimerResolution(state_, false);
    }
    SetPropW(window_, kPeriodPropertyName, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(milliseconds)));
}

std::string Win32Controls::title() { return toUtf8(windowText(window_)); }

void Win32Controls::showStatus(Status status) {
    const std::string text = namingKey(statusText(status), state_.hotKeyName);
    logForTests("status", text);
    setContent(ControlId::statusLine, text);
}

void Win32Controls::showBoardSummary(const BoardSummary& summary) {
    const std::string text = boardSummaryText(summary);
    logForTests("status", text);
    setContent(ControlId::statusLine, text);
}

void Win32Controls::setTitle(std::string_view text) {
    logForTests("title", text);
    SetWindowTextW(window_, toWide(text).c_str());
}

}  // namespace pelmora

namespace pelmora {

void Win32Controls::tell(std::string_view text) {
    MessageBoxW(window_, toWide(namingKey(text, state_.hotKeyName)).c_str(), L"Pelmora", MB_OK | MB_ICONINFORMATION);
}

bool Win32Controls::ask(std::string_view text) {
    return MessageBoxW(window_, toWide(namingKey(text, state_.hotKeyName)).c_str(), L"Pelmora",
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace pelmora
