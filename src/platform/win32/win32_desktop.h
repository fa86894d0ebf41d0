#pragma once

#include <windows.h>

#include <memory>

#include "platform/desktop.h"

namespace pelmora {

// The real desktop: windows, captures, clicks and waits.
class Win32Desktop : public Desktop {
public:
    // Pelmora's own control window, which must never spoil a capture.
    virtual void setOwnWindow(HWND window) = 0;
};

std::unique_ptr<Win32Desktop> makeWin32Desktop();

}  // namespace pelmora
