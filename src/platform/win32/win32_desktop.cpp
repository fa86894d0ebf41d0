/*
 * Answers the core's questions about windows with direct Win32 calls and hands captures, clicks
 * and waits to the win32 helpers, converting handles and rectangles at the boundary. The object
 * keeps little state: the control window set through setOwnWindow, which cover checks and moving
 * aside depend on, and one pixel buffer that is warmed up at construction and used again by each
 * screen copy.
 */
#include "platform/win32/win32_desktop.h"

#include <cstdlib>
#include <cstring>

#include "board/board_geometry.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_desktop_parts.h"

namespace pelmora {

namespace {

HWND toHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle toHandle(HWND window) { return reinterpret_cast<WindowHandle>(window); }
RECT toRect(const WindowRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// PELMORA_CAPTURE=window-image reads the window's own image even at 100 %,
// so that path can run under Wine, which never stretches a window.
bool windowImageForced() {
    // Null when the variable is unset, so it is tested before strcmp. The constructor stores the
    // answer, and later changes to the environment have no effect.
    const char* setting = std::getenv("PELMORA_CAPTURE");
    return setting != nullptr && std::strcmp(setting, "window-image") == 0;
}

class RealDesktop final : public Win32Desktop {
public:
    RealDesktop() : forceWindowImage_(windowImageForced()) {
        win32::warmUpScreenCopy(screenCopy_, kBoardArea.right - kBoardArea.left, kBoardArea.bottom - kBoardArea.top);
    }

    void setOwnWindow(HWND window) override { own_ = window; }

    WindowHandle findWindow(std::string_view titleUtf8) override {
        // Matched as UTF-16: the ANSI lookup with GBK bytes finds the game only
        // on systems whose code page is 936.
        const std::wstring title = toWide(titleUtf8);
        // The null class name admits windows of any class, leaving the title alone to decide; no
        // match gives null, which becomes handle 0.
        return toHandle(FindWindowW(nullptr, title.c_str()));
    }

    WindowView viewWindow(WindowHandle handle) override {
        WindowView view;
        const HWND window = toHwnd(handle);
        RECT rect;
        // A window can close between two calls, so GetWindowRect is checked even after IsWindow
        // succeeds. On failure the untouched view goes back with exists false.
        if (window == nullptr || !IsWindow(window) || !GetWindowRect(window, &rect)) return view;
        view.exists = true;
        view.visible = IsWindowVisible(window) != FALSE;
        view.minimized = IsIconic(window) != FALSE;
        view.rect = WindowRect{rect.left, rect.top, rect.right, rect.bottom};
        return view;
    }

    WindowHandle topLevelWindowAt(std::int32_t screenX, std::int32_t screenY) override {
        const HWND under = WindowFromPoint(POINT{screenX, screenY});
        // WindowFromPoint may return a child control; GA_ROOT climbs to its top-level window, so
        // the result can be compared with a handle from findWindow.
        return under == nullptr ? 0 : toHandle(GetAncestor(under, GA_ROOT));
    }

    std::vector<CoveringWindow> windowsOver(WindowHandle window, const WindowRect& area) override {
        std::vector<CoveringWindow> covers;
        for (HWND above : win32::windowsAbove(toHwnd(window), toRect(area))) {
            // GA_ROOTOWNER follows the owner chain, so a dialog or message box owned by the
            // control window also counts as ours.
            covers.push_back({toHandle(above), above == own_ || GetAncestor(above, GA_ROOTOWNER) == own_});
        }
        return covers;
    }

    bool onScreen(const WindowRect& area) override { return win32::areaOnMonitors(toRect(area)); }

    bool moveOwnWindowOff(const WindowRect& area) override { return win32::moveWindowOff(own_, toRect(area)); }

    bool captureArea(WindowHandle window, CaptureSource source, const WindowRect& area, CapturedArea& out) override {
        if (source == CaptureSource::WindowImage || forceWindowImage_) return false;
        return win32::copyScreenArea(toHwnd(window), area, screenCopy_, out);
    }

    bool click(std::int32_t screenX, std::int32_t screenY, std::int32_t /*kind*/) override {
        return win32::leftClickAt(screenX, screenY);
    }

    void wait(std::int32_t milliseconds) override { win32::waitPrecisely(milliseconds); }

    // Counts from system start in steps of roughly 10 to 16 ms; being 64 bits wide, it does not
    // wrap after 49.7 days as the 32-bit counter does.
    std::int64_t milliseconds() override { return static_cast<std::int64_t>(GetTickCount64()); }

    bool restartAsAdministrator(std::string_view /*millisecondsText*/) override { return false; }

private:
    const bool forceWindowImage_;
    HWND own_ = nullptr;
    win32::PixelBuffer screenCopy_;
};

}  // namespace

std::unique_ptr<Win32Desktop> makeWin32Desktop() { return std::make_unique<RealDesktop>(); }

}  // namespace pelmora
