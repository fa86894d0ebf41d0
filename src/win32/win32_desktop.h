#pragma once

#include <windows.h>

#include <memory>

#include "platform/desktop.h"

namespace pelmora {

// Posted to Pelmora's own window to restart it with administrator rights;
// lParam is a std::wstring* holding the speed text, which the window deletes.
inline constexpr UINT kRestartElevatedMessage = WM_APP + 2;

// The real desktop: windows, captures, clicks and waits.
class Win32Desktop : public Desktop {
public:
    // Pelmora's own control window, which must never spoil a capture.
    virtual void setOwnWindow(HWND window) = 0;
    // The monitors changed (WM_DISPLAYCHANGE): what was learnt of them is old.
    virtual void displayChanged() = 0;
};

std::unique_ptr<Win32Desktop> makeWin32Desktop();

}  // namespace pelmora
