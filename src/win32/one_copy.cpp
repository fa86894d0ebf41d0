#include "win32/one_copy.h"

#include <cstring>

#include "ui/speed_text.h"
#include "win32/control_window.h"
#include "win32/wide_text.h"

namespace pelmora {

namespace {

// Local\ is the session's namespace: a copy on another user's desktop (fast
// user switching, a remote session) is none of ours.
constexpr const wchar_t* kOneCopyName = L"Local\\Pelmora.OneCopy";
constexpr DWORD kPollMilliseconds = 50;
// How long a second start waits for the running copy to answer, and for its
// window to come forward: a hung copy must not hold it up.
constexpr DWORD kAnswerMilliseconds = 300;
// A speed is a few digits; anything much longer is not one.
constexpr std::size_t kLongestHandedOverText = 64;

bool gotOwnership(DWORD waitResult) { return waitResult == WAIT_OBJECT_0 || waitResult == WAIT_ABANDONED; }

}  // namespace

OneCopy::OneCopy(DWORD waitMilliseconds) {
    mutex_ = CreateMutexW(nullptr, TRUE, kOneCopyName);
    const DWORD error = GetLastError();
    if (mutex_ && error != ERROR_ALREADY_EXISTS) {
        ours_ = true;
        return;
    }
    if (!mutex_) {
        // A copy run as administrator holds a mutex that a normal run may
        // only wait on. Any other failure is no second copy: better to run.
        if (error != ERROR_ACCESS_DENIED) {
            ours_ = true;
            return;
        }
        mutex_ = OpenMutexW(SYNCHRONIZE, FALSE, kOneCopyName);
        if (!mutex_) return;
    }
    // Abandoned: the other copy ended without letting go (it was killed);
    // the mutex is ours all the same.
    ours_ = gotOwnership(WaitForSingleObject(mutex_, waitMilliseconds));
}

OneCopy::~OneCopy() {
    if (!mutex_) return;
    if (ours_) ReleaseMutex(mutex_);
    CloseHandle(mutex_);
}

namespace {

// Restores and raises the running copy's window. Run on a thread of its
// own: a hung copy may hold up the calls that reach its window.
DWORD WINAPI bringForward(void* window) {
    const auto handle = static_cast<HWND>(window);
    if (IsIconic(handle)) ShowWindowAsync(handle, SW_RESTORE);
    // Allowed: a process the player has just started may take the foreground,
    // and hands it on here.
    SetForegroundWindow(handle);
    return 0;
}

// What a second start hands over: the speed's text and when it was sent.
struct HandedOverSpeed {
    ULONGLONG sentAt = 0;  // GetTickCount64
    wchar_t text[kLongestHandedOverText] = {};
};

SpeedHandOver handSpeedTo(HWND window, const std::wstring& milliseconds) {
    HandedOverSpeed speed;
    speed.sentAt = GetTickCount64();
    milliseconds.copy(speed.text, kLongestHandedOverText - 1);
    COPYDATASTRUCT data{kSpeedHandOverTag, sizeof speed, &speed};
    DWORD_PTR answer = 0;
    const LRESULT sent = SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                             SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerMilliseconds, &answer);
    if (!sent) return SpeedHandOver::NoAnswer;
    return answer == static_cast<DWORD_PTR>(kSpeedTaken) ? SpeedHandOver::Taken : SpeedHandOver::Refused;
}

HWND runningCopyWindow(DWORD waitMilliseconds) {
    HWND window = FindWindowW(kControlWindowClass, nullptr);
    // The running copy may have just started: its mutex comes before its window.
    for (DWORD waited = 0; !window && waited < waitMilliseconds; waited += kPollMilliseconds) {
        Sleep(kPollMilliseconds);
        window = FindWindowW(kControlWindowClass, nullptr);
    }
    return window;
}

}  // namespace

SpeedHandOver handOverToRunningCopy(DWORD waitMilliseconds, const std::optional<std::wstring>& milliseconds) {
    const HWND window = runningCopyWindow(waitMilliseconds);
    if (!window) return SpeedHandOver::NoWindow;
    const SpeedHandOver handOver = milliseconds ? handSpeedTo(window, *milliseconds) : SpeedHandOver::NoSpeed;
    const HANDLE thread = CreateThread(nullptr, 0, bringForward, window, 0, nullptr);
    if (thread) {
        // Not waited for any longer: the process ends, and the thread with it.
        WaitForSingleObject(thread, kAnswerMilliseconds);
        CloseHandle(thread);
    }
    return handOver;
}

bool putHandedOverSpeed(HWND controlWindow, int millisecondsBoxId, bool running, const COPYDATASTRUCT& data) {
    if (data.dwData != kSpeedHandOverTag || data.cbData != sizeof(HandedOverSpeed) || !data.lpData) return false;
    HandedOverSpeed speed;
    std::memcpy(&speed, data.lpData, sizeof speed);
    speed.text[kLongestHandedOverText - 1] = L'\0';
    // A message the sender gave up on is still delivered once a hung copy
    // wakes; the sender has said by then that its speed was not taken.
    if (running || GetTickCount64() - speed.sentAt > kAnswerMilliseconds) return false;
    if (!speedMillisecondsFromText(toUtf8(speed.text))) return false;
    return SetDlgItemTextW(controlWindow, millisecondsBoxId, speed.text) != FALSE;
}

}  // namespace pelmora
