#include "win32/one_copy.h"

#include "win32/control_window.h"

namespace pelmora {

namespace {

// Local\ is the session's namespace: a copy on another user's desktop (fast
// user switching, a remote session) is none of ours.
constexpr const wchar_t* kOneCopyName = L"Local\\Pelmora.OneCopy";
constexpr DWORD kPollMilliseconds = 50;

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

bool bringRunningCopyForward(DWORD waitMilliseconds) {
    HWND window = FindWindowW(kControlWindowClass, nullptr);
    // The running copy may have just started: its mutex comes before its window.
    for (DWORD waited = 0; !window && waited < waitMilliseconds; waited += kPollMilliseconds) {
        Sleep(kPollMilliseconds);
        window = FindWindowW(kControlWindowClass, nullptr);
    }
    if (!window) return false;
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    // Allowed: a process the player has just started may take the foreground,
    // and hands it on here.
    SetForegroundWindow(window);
    return true;
}

}  // namespace pelmora
