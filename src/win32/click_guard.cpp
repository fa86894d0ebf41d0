#include "win32/click_guard.h"

namespace pelmora::win32 {

namespace {

// One guard per process: the hook procedure's only context.
ClickGuard* gGuard = nullptr;

// The system waits for this on every mouse event of the desktop: it asks
// one question of the window manager for our own presses only, and passes
// everything else on at once. Our own events go through the other
// programs' hooks first (those installed before ours, which the system
// calls after it), so that the window under the point is asked for as late
// as a hook can ask: a window shown after the question takes the click.
LRESULT CALLBACK lowLevelMouse(int code, WPARAM message, LPARAM data) {
    if (code != HC_ACTION || !gGuard) return CallNextHookEx(nullptr, code, message, data);
    const auto& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
    if (event.dwExtraInfo != kOwnInputTag) return CallNextHookEx(nullptr, code, message, data);
    const LRESULT others = CallNextHookEx(nullptr, code, message, data);
    if (others != 0) return others;  // another program's hook swallowed it
    return gGuard->letThrough(static_cast<UINT>(message), event) ? 0 : 1;
}

// One question of the window manager when the game itself is under the
// point, which is every click but a guarded one: each question is a round
// trip to the Wine server, and a window shown between the hook's answer and
// the click's delivery takes the click, so the answer must come quickly.
bool gameAt(POINT point, HWND game) {
    const HWND under = WindowFromPoint(point);
    return under != nullptr && (under == game || GetAncestor(under, GA_ROOT) == game);
}

}  // namespace

ClickGuard::~ClickGuard() {
    if (thread_) {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, 1000);
        CloseHandle(thread_);
    }
    if (ready_) CloseHandle(ready_);
    if (gGuard == this) gGuard = nullptr;
}

bool ClickGuard::start() {
    if (thread_) return hooked_;
    gGuard = this;
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, threadMain, this, 0, &threadId_);
    if (!thread_ || !ready_) return false;
    WaitForSingleObject(ready_, 2000);
    return hooked_;
}

bool ClickGuard::letThrough(UINT message, const MSLLHOOKSTRUCT& event) {
    if (message == WM_LBUTTONDOWN) {
        const HWND game = target_.load();
        swallowRelease_ = game != nullptr && !gameAt(event.pt, game);
        if (swallowRelease_) dropped_.fetch_add(1);
        return !swallowRelease_;
    }
    // The release of a swallowed press goes with it: a lone release could
    // still end a drag or a press on the window under it.
    if (message == WM_LBUTTONUP && swallowRelease_) {
        swallowRelease_ = false;
        return false;
    }
    return true;
}

DWORD WINAPI ClickGuard::threadMain(LPVOID self) {
    auto& guard = *static_cast<ClickGuard*>(self);
    // A message queue first, so that the quit message finds it.
    MSG message;
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    // Every mouse event of the desktop waits for this thread: it comes first.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    const HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, lowLevelMouse, GetModuleHandleW(nullptr), 0);
    guard.hooked_ = hook != nullptr;
    SetEvent(guard.ready_);
    if (!hook) return 1;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    UnhookWindowsHookEx(hook);
    return 0;
}

}  // namespace pelmora::win32
