#include "win32/start_up.h"

#include <memory>

#include "ui/program_state.h"
#include "win32/control_window.h"
#include "win32/one_copy.h"
#include "win32/second_start_notice.h"
#include "win32/wide_text.h"
#include "win32/win32_desktop.h"
#include "ui/control_layout.h"
#include "ui/start_hot_key.h"
#include "ui/status_text.h"

namespace pelmora {

namespace {

// releaseState registered to run at the end of the run: it runs exactly once,
// when startUp leaves, after the message loop has returned and the window,
// with its timer, is gone.
class ReleaseAtEnd {
public:
    explicit ReleaseAtEnd(std::unique_ptr<ProgramState>& state) : state_(state) {}
    ~ReleaseAtEnd() { releaseState(state_); }
    ReleaseAtEnd(const ReleaseAtEnd&) = delete;
    ReleaseAtEnd& operator=(const ReleaseAtEnd&) = delete;

private:
    std::unique_ptr<ProgramState>& state_;
};

void runMessageLoop(HWND window) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab and the arrow keys move between the controls as in a dialog.
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The edit box raises its change event for the text as for typing, so the
// seconds box and the slider follow.
void putInMillisecondsBox(HWND window, const std::string& milliseconds) {
    const auto box = findControlLayout("millisecondsBox");
    if (box) SetDlgItemTextW(window, box->id, toWide(milliseconds).c_str());
}

// How long the restart with more rights waits for the run that started it to
// close, and how long a second start waits for the first one's window.
constexpr DWORD kRestartWaitMilliseconds = 10000;
constexpr DWORD kWindowWaitMilliseconds = 5000;

// A speed the running copy did not take is said at once, never dropped
// without a word.
void passToRunningCopy(const std::optional<std::string>& startMilliseconds) {
    const std::optional<std::wstring> speed =
        startMilliseconds ? std::optional<std::wstring>(toWide(*startMilliseconds)) : std::nullopt;
    switch (handOverToRunningCopy(kWindowWaitMilliseconds, speed)) {
        case SpeedHandOver::NoSpeed:
        case SpeedHandOver::Taken: return;
        case SpeedHandOver::Refused: return tellWhoStartedUs(kSpeedRefusedByRunningCopy);
        case SpeedHandOver::NoAnswer:
        case SpeedHandOver::NoWindow: return tellWhoStartedUs(kSpeedNotAnsweredByRunningCopy);
    }
}

}  // namespace

int startUp(HINSTANCE instance, const std::optional<std::string>& startMilliseconds, bool restarted,
            const std::optional<std::string>& startHotKeyName) {
    // Only the restart waits: a player's second start hands over and ends.
    const OneCopy oneCopy(restarted ? kRestartWaitMilliseconds : 0);
    if (!oneCopy.ours()) {
        passToRunningCopy(startMilliseconds);
        return 0;
    }
    std::unique_ptr<ProgramState> state = initState();
    const ReleaseAtEnd release(state);
    const std::unique_ptr<Win32Desktop> desktop = makeWin32Desktop();
    {
        ControlWindow window(*state, *desktop);
        if (window.create(instance)) {
            desktop->setOwnWindow(window.handle());
            // Before the command line's speed and key, which win.
            const PlayerSettings saved = window.restoreSettings();
            if (startMilliseconds) putInMillisecondsBox(window.handle(), *startMilliseconds);
            const StartHotKey key = startHotKey(saved, startHotKeyName);
            window.useHotKey(key.key, key.notice);
            window.useHintMode(saved.hint.value_or(false));
            window.useRecordings(saved.recordings.value_or(true));
            runMessageLoop(window.handle());
        }
    }
    return 0;
}

}  // namespace pelmora
