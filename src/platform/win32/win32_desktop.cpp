#include "platform/win32/win32_desktop.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_desktop_parts.h"

namespace pelmora {

namespace {

HWND toHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }

class Win32Desktop final : public Desktop {
public:
    Win32Desktop() { win32::warmUpScreenCopy(); }

    WindowHandle findWindow(std::string_view titleUtf8) override {
        // Matched as UTF-16: the ANSI lookup with GBK bytes finds the game only
        // on systems whose code page is 936.
        const std::wstring title = toWide(titleUtf8);
        return reinterpret_cast<WindowHandle>(FindWindowW(nullptr, title.c_str()));
    }

    std::vector<std::uint8_t> snapshotWindow(WindowHandle window) override {
        return win32::snapshotScreenArea(toHwnd(window));
    }

    bool windowRect(WindowHandle window, WindowRect& rect) override {
        RECT r;
        if (window == 0 || !GetWindowRect(toHwnd(window), &r)) return false;
        rect = WindowRect{r.left, r.top, r.right, r.bottom};
        return true;
    }

    void click(std::int32_t screenX, std::int32_t screenY, std::int32_t /*kind*/) override {
        win32::leftClickAt(screenX, screenY);
    }

    void wait(std::int32_t milliseconds) override { win32::waitPrecisely(milliseconds); }
};

}  // namespace

namespace win32 {


}  // namespace win32

std::unique_ptr<Desktop> makeWin32Desktop() { return std::make_unique<Win32Desktop>(); }

}  // namespace pelmora
