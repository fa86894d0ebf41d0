#include "win32/control_window.h"

#include <commctrl.h>

#include <memory>
#include <string>

#include "board/analysis.h"
#include "board/capture.h"
#include "win32/board_report_menu.h"
#include "win32/control_children.h"
#include "win32/flight_recording.h"
#include "win32/hot_key_dialog.h"
#include "win32/hot_key_presses.h"
#include "win32/player_menu.h"
#include "win32/settings_host.h"
#include "win32/late_bound.h"
#include "win32/maker_link.h"
#include "win32/one_copy.h"
#include "win32/remembered_settings.h"
#include "win32/ui_font.h"
#include "win32/win32_desktop.h"
#include "win32/win32_field_cases.h"
#include "win32/wide_text.h"
#include "ui/control_layout.h"
#include "ui/run_events.h"
#include "ui/speed_settings.h"
#include "ui/speed_text.h"

namespace pelmora {

namespace {

constexpr UINT kCreatedMessage = WM_APP + 1;  // the created event, queued behind the creation
constexpr int kIconResource = 1;
// A fixed-size window: no resizing frame and no maximise button.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

std::int32_t idOf(std::string_view name) {
    const auto layout = findControlLayout(name);
    return layout ? layout->id : -1;
}

void registerControlClasses() {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                       ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&classes);
}

bool registerWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kControlWindowClass;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

ControlWindow::~ControlWindow() {
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
}

bool ControlWindow::create(HINSTANCE instance) {
    instance_ = instance;
    registerControlClasses();
    if (!registerWindowClass(instance, windowProcedure)) return false;
    const HWND window = CreateWindowExW(0, kControlWindowClass, toWide(kControlWindow.title).c_str(), kWindowStyle,
                                        kControlWindow.left, kControlWindow.top, kControlWindow.outerWidth,
                                        kControlWindow.outerHeight, nullptr, nullptr, instance, this);
    if (!window) return false;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return true;
}

LRESULT CALLBACK ControlWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ControlWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = static_cast<ControlWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    return self ? self->onMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

bool ControlWindow::buildContents() {
    if (!createControls(window_, instance_)) return false;
    controls_.emplace(window_, windowState_);
    windowState_.sliderPosition = kSpeedSlider.start;
    applyDpi(late_bound::dpiForWindow(window_));
    const SIZE outer = outerWindowSize(window_, late_bound::dpiForWindow(window_));
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetPropW(window_, kPeriodPropertyName, nullptr);
    addBoardReportToSystemMenu(window_);
    addPlayerMenu(window_);
    addRecordingsToSystemMenu(window_);
    PostMessageW(window_, kCreatedMessage, 0, 0);
    return true;
}

void ControlWindow::applyDpi(UINT dpi) {
    const HFONT previous = font_;
    font_ = createUiFont(dpi);
    placeControls(window_, dpi, font_);
    if (previous) DeleteObject(previous);
}

LRESULT ControlWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = window_;  // WM_NCDESTROY forgets it before the default handling
    switch (message) {
        case WM_CREATE: return buildContents() ? 0 : -1;
        case kCreatedMessage:
            windowState_.hotKeyName = hotKeyName(hotkey_.key);
            hotkey_ = onWindowCreated(state_, window_, hotkey_.key);
            tellHotKeyNotice();
            return 0;
        case WM_COMMAND: onCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
        case WM_HSCROLL:
            if (lParam) onSliderScrolled(reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_NOTIFY: onNotify(*reinterpret_cast<const NMHDR*>(lParam)); return 0;
        case WM_TIMER:
            if (wParam == kKeyReleaseTimer) {
                onKeyReleaseTimer(hotkey_);
                return 0;
            }
            // The tick of clickTimer runs one step of the run and nothing else.
            if (wParam == static_cast<WPARAM>(idOf("clickTimer")) && controls_ &&
                controls_->period(ControlId::clickTimer) != 0) {
                onClickTimer(state_, runDesktop_, *controls_);
                afterRunStep();
            }
            return 0;
        case WM_SYSCOMMAND:
            if (!isBoardReportCommand(wParam) && !isPlayerCommand(wParam, kHotKeyCommand) &&
                !isPlayerCommand(wParam, kHintModeCommand) && !isRecordingsCommand(wParam)) {
                break;
            }
            onSystemCommand(wParam);
            return 0;
        case WM_HOTKEY:
            // A held key's repeats are no new press.
            if (isNewPress(hotkey_, wParam)) onFeedback(hotkey_.feedbackTarget, wParam, lParam);
            return 0;
        case WM_COPYDATA: {
            const bool running = controls_ && controls_->period(ControlId::clickTimer) != 0;
            const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            return putHandedOverSpeed(window_, idOf("millisecondsBox"), running, data) ? kSpeedTaken : 0;
        }
        case kRestartElevatedMessage: onRestartElevated(reinterpret_cast<std::wstring*>(lParam)); return 0;
        case WM_DISPLAYCHANGE: desktop_.displayChanged(); break;
        case WM_DPICHANGED: {
            applyDpi(HIWORD(wParam));
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                         suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_DESTROY: onDestroy(); return 0;
        case WM_NCDESTROY: window_ = nullptr; break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void ControlWindow::onCommand(int controlId, int notification) {
    if (!controls_) return;
    if (controlId == idOf("millisecondsBox") && notification == EN_CHANGE) {
        onMillisecondsChanged(*controls_);
    } else if (controlId == idOf("secondsBox") && notification == EN_CHANGE) {
        onSecondsChanged(*controls_);
    } else if (notification == BN_CLICKED) {
        // stopWhenDoneBox's click is bound to nothing: the solver step reads its state.
        if (controlId == idOf("fastestButton")) onFastestClicked(*controls_);
        if (controlId == idOf("timerTestButton")) onTestClicked(*controls_);
        if (controlId == idOf("captureButton")) captureGameWindow(state_, desktop_);
        if (controlId == idOf("analyzeButton")) analyzeBoard(state_);
    }
}

void ControlWindow::onSliderScrolled(HWND slider) {
    if (!controls_ || GetDlgCtrlID(slider) != idOf("speedSlider")) return;
    // Every scroll code (line, page, thumb, end) arrives here; only a real
    // change of position is the slider's position-changed event.
    const auto position = static_cast<std::int32_t>(SendMessageW(slider, TBM_GETPOS, 0, 0));
    if (position == windowState_.sliderPosition) return;
    windowState_.sliderPosition = position;
    onSliderMoved(*controls_);
}

void ControlWindow::onNotify(const NMHDR& header) {
    const bool activated = header.code == NM_CLICK || header.code == NM_RETURN;
    if (activated && static_cast<std::int32_t>(header.idFrom) == idOf("makerLink")) openMakerSite();
}

void ControlWindow::onFeedback(HWND label, WPARAM first, LPARAM second) {
    // hotkeyLabel's feedback runs onHotkey; those of secondsLabel and statusLine do nothing.
    if (!controls_ || !label || GetDlgCtrlID(label) != idOf("hotkeyLabel")) return;
    const bool wasRunning = controls_->period(ControlId::clickTimer) != 0;
    // Every start is recorded from its press: a recording plays back from there.
    if (!wasRunning) {
        const std::int32_t period =
            speedMillisecondsFromText(controls_->content(ControlId::millisecondsBox)).value_or(0);
        runDesktop_.begin(RecordingStart{PELMORA_VERSION, period, controls_->checked(ControlId::stopWhenDoneBox),
                                         state_.hintMode, false});
    }
    onHotkey(state_, runDesktop_, *controls_, static_cast<std::int32_t>(first), static_cast<std::int32_t>(second));
    afterRunStep();
    // A start that succeeded keeps the speed it plays at, whatever ends the run.
    if (!wasRunning && controls_ && controls_->period(ControlId::clickTimer) != 0) keepSettings();
}

PlayerSettings ControlWindow::restoreSettings() {
    bool kept = true;
    PlayerSettings saved = pelmora::restoreSettings(window_, kept);
    settingsLossTold_ = !kept;
    return saved;
}

// Said once: a player who knows changes are not kept needs no word at every start.
void ControlWindow::keepSettings() {
    if (rememberSettings(window_) || settingsLossTold_) return;
    tellSettingsNotSaved(window_);
    settingsLossTold_ = true;
}

void ControlWindow::onRestartElevated(std::wstring* millisecondsText) {
    const std::unique_ptr<std::wstring> text(millisecondsText);
    // The new run must be able to take the hot key: give it back first, and take it
    // again if the new run did not start (the user said no, for example).
    releaseHotkey(hotkey_);
    rememberSettings(window_);  // the new run starts from the file too
    if (text && restartElevated(*text, window_)) {
        DestroyWindow(window_);
        return;
    }
    takeHotkey(hotkey_);
}

void ControlWindow::onSystemCommand(WPARAM command) {
    if (!controls_) return;
    if (isBoardReportCommand(command)) saveRecordingInto(recorder_, saveBoardReport(state_, desktop_, *controls_));
    if (isRecordingsCommand(command)) toggleRecordings();
    if (isPlayerCommand(command, kHotKeyCommand)) chooseKey();
    if (isPlayerCommand(command, kHintModeCommand)) toggleHintMode();
}

void ControlWindow::afterRunStep() {
    const std::optional<FlightRecorder::StopNote> stop = recorder_.takeStop();
    if (stop && stop->fault && recordings_ && controls_) saveRecordingAfterStop(recorder_, *controls_);
}

void ControlWindow::useRecordings(bool on) {
    recordings_ = on;
    showRecordingsTicked(window_, on);
}

void ControlWindow::toggleRecordings() {
    useRecordings(!recordings_);
    Win32SettingsHost host;
    PlayerSettings settings;
    settings.recordings = recordings_;
    saveSettings(host, settings);
}

void ControlWindow::useHintMode(bool on) {
    state_.hintMode = on;
    showHintModeTicked(window_, on);
}

// Read at the next start: a run in progress keeps its mode to its stop.
void ControlWindow::toggleHintMode() {
    useHintMode(!state_.hintMode);
    Win32SettingsHost host;
    PlayerSettings settings;
    settings.hint = state_.hintMode;
    saveSettings(host, settings);
}

void ControlWindow::takeKey(const HotKey& key) {
    releaseHotkey(hotkey_);
    hotkey_.key = key;
    windowState_.hotKeyName = hotKeyName(key);
    // The hint and the texts already shown name the old key: say how the new
    // one is taken, or show the hint with its name.
    if (controls_) controls_->showStatus(Status::PressToStart);
    takeHotkey(hotkey_);
}

// Once, at start: the key named in pelmora.ini or on the command line is
// not the one in use. How the key in use was taken, when it says something
// (held by another program), follows.
void ControlWindow::tellHotKeyNotice() {
    if (hotKeyNotice_.empty()) return;
    std::string text = hotKeyNotice_;
    if (const auto how = hotkeyStatusText(hotkey_.way)) text += "；" + namingKey(*how, hotKeyName(hotkey_.key));
    SetDlgItemTextW(window_, idOf("statusLine"), toWide(text).c_str());
    hotKeyNotice_.clear();
}

// A refused key never leaves the dialog, so the old key stays until the
// player picks one that the rules accept.
void ControlWindow::chooseKey() {
    const std::optional<HotKey> chosen = chooseHotKey(window_, hotkey_.key);
    if (!chosen || !window_) return;
    takeKey(*chosen);
    Win32SettingsHost host;
    PlayerSettings settings;
    settings.hotKey = *chosen;
    saveSettings(host, settings);
}

void ControlWindow::onDestroy() {
    rememberSettings(window_);  // the controls are still there: they go after their parent
    // No tick may reach the state once the loop has ended.
    KillTimer(window_, static_cast<UINT_PTR>(idOf("clickTimer")));
    releaseHotkey(hotkey_);
    holdFineTimerResolution(windowState_, false);
    RemovePropW(window_, kPeriodPropertyName);
    controls_.reset();
    PostQuitMessage(0);
}

}  // namespace pelmora
