#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace pelmora::win32 {

// Every mouse event Pelmora sends carries this in dwExtraInfo, so that its
// own guard tells them from the player's.
inline constexpr ULONG_PTR kOwnInputTag = 0x50454C4Du;  // "PELM"

// The last word on where Pelmora's clicks go. The window under a click's
// point is checked right before it is sent, but a window that appears
// between that check and the moment the system delivers the click (a
// pop-up, a tooltip) would receive it. A low-level mouse hook sees each of
// our button events at delivery, and swallows one whose point then lies on
// any window but the game: the click goes to the game or nowhere.
//
// The hook runs on a thread of its own with its own message loop: the
// system waits for it on every mouse event of the desktop, so it must never
// wait on the GUI thread's work (a capture, a look).
class ClickGuard {
public:
    ClickGuard() = default;
    ~ClickGuard();
    ClickGuard(const ClickGuard&) = delete;
    ClickGuard& operator=(const ClickGuard&) = delete;

    // Starts the thread and its hook once; false when there is no hook
    // (the clicks then go unguarded, checked only before they are sent).
    bool start();
    // The window our clicks must reach from now on.
    void guardFor(HWND game) { target_.store(game); }
    // How many of our button presses the hook has swallowed so far.
    std::int64_t dropped() const { return dropped_.load(); }

    // For the hook procedure, which has no context of its own.
    bool letThrough(UINT message, const MSLLHOOKSTRUCT& event);

private:
    static DWORD WINAPI threadMain(LPVOID self);

    std::atomic<HWND> target_{nullptr};
    std::atomic<std::int64_t> dropped_{0};
    bool swallowRelease_ = false;  // touched on the hook's thread only
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
    HANDLE ready_ = nullptr;
    bool hooked_ = false;
};

}  // namespace pelmora::win32
