#include "win32/win32_desktop.h"

#include "board/board_geometry.h"
#include "win32/click_guard.h"
#include "win32/hint_frames.h"
#include "win32/wide_text.h"
#include "win32/win32_desktop_parts.h"
#include "win32/win32_field_cases.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

namespace pelmora {

namespace {

HWND toHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle toHandle(HWND window) { return reinterpret_cast<WindowHandle>(window); }
RECT toRect(const WindowRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Long enough for a loaded machine under Wine to redraw what our window
// uncovered; a screen still showing our window after it refuses the capture.
constexpr DWORD kRedrawTimeoutMs = 1000;
// The system's class of popup menus.
constexpr std::wstring_view kMenuClass = L"#32768";

class RealDesktop final : public Win32Desktop {
public:
    RealDesktop() {
        win32::warmUpScreenCopy(screenCopy_, kCaptureArea.right - kCaptureArea.left,
                                kCaptureArea.bottom - kCaptureArea.top);
    }

    // Also walks every path a capture takes once, on our own window: the
    // first use of each loads libraries and sets up device contexts, which
    // under Wine costs tens of milliseconds that would otherwise fall on the
    // first F4.
    void setOwnWindow(HWND window) override {
        own_ = window;
        const WindowView view = viewWindow(toHandle(window));
        windowsOver(toHandle(window), view.rect);
        onScreen(view.rect);
        CapturedArea ignored;
        win32::copyScreenArea(window, kCaptureArea, screenCopy_, ignored);
        hintFrames_.create();
        clickGuard_.start();
        elevationAskedFor_ = nullptr;
    }

    void displayChanged() override { virtualScreen_.reset(); }

    WindowHandle findWindow(std::string_view titleUtf8) override {
        // Matched as UTF-16: the ANSI lookup with GBK bytes finds the game only
        // on systems whose code page is 936.
        const std::wstring title = toWide(titleUtf8);
        found_ = FindWindowW(nullptr, title.c_str());
        return toHandle(found_);
    }

    WindowView viewWindow(WindowHandle handle) override {
        WindowView view;
        const HWND window = toHwnd(handle);
        // Read before every click, so it asks the system as little as it can
        // (under Wine each question is a round trip to the server): the
        // window is a top-level one, so its own style says whether it is
        // shown and whether it is minimised.
        RECT rect;
        if (window == nullptr || !GetWindowRect(window, &rect)) return view;
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        view.exists = true;
        view.visible = (style & WS_VISIBLE) != 0;
        view.minimized = (style & WS_MINIMIZE) != 0;
        view.rect = WindowRect{rect.left, rect.top, rect.right, rect.bottom};
        const GameScale scale = scaleOf(window, view.rect);
        view.monitorDpi = scale.monitorDpi;
        view.windowDpi = scale.windowDpi;
        view.gdiScaled = scale.gdiScaled;
        view.elevatedAboveUs = elevatedAboveUs(window);
        return view;
    }

    WindowHandle topLevelWindowAt(std::int32_t screenX, std::int32_t screenY) override {
        const HWND under = WindowFromPoint(POINT{screenX, screenY});
        // The game's window was found as a top-level window: when it is the
        // one under the point, it is its own root.
        if (under == nullptr || under == found_) return toHandle(under);
        return toHandle(GetAncestor(under, GA_ROOT));
    }

    std::vector<CoveringWindow> windowsOver(WindowHandle window, const WindowRect& area) override {
        std::vector<CoveringWindow> covers;
        for (HWND above : win32::windowsAbove(toHwnd(window), toRect(area))) {
            // The hint's frames are click-through, so windowsAbove leaves them
            // out already; were they ever seen, they are ours.
            covers.push_back({toHandle(above), isOurs(above) || above == hintFrames_.window()});
        }
        return covers;
    }

    bool onScreen(const WindowRect& area) override { return win32::areaOnMonitors(toRect(area)); }

    // Done once the screen shows the board where our window stood: the
    // capture that follows reads the screen.
    bool moveOwnWindowOff(const WindowRect& area) override {
        // Only the control window can step aside; a menu of ours cannot.
        RECT ownRect{};
        RECT common{};
        const RECT wanted = toRect(area);
        if (own_ == nullptr || !GetWindowRect(own_, &ownRect) || !IntersectRect(&common, &ownRect, &wanted)) {
            return false;
        }
        win32::UncoveredArea uncovered(own_, toRect(area));
        return win32::moveWindowOff(own_, toRect(area)) && uncovered.waitUntilRedrawn(kRedrawTimeoutMs);
    }

    bool captureArea(WindowHandle window, CaptureSource source, const WindowRect& area, CapturedArea& out) override {
        virtualScreen_.reset();
        if (source == CaptureSource::WindowImage) {
            const RECT wanted = toRect(area);
            if (window == 0 || !copyWindowImage(toHwnd(window), wanted, windowImage_)) return false;
            const std::int32_t width = area.right - area.left;
            out = CapturedArea{area.left, area.top, width, area.bottom - area.top, width, windowImage_.data()};
            return true;
        }
        return win32::copyScreenArea(toHwnd(window), area, screenCopy_, out);
    }

    // A frozen program does not handle even the empty message; one that
    // handles it is taking its queue in turn. Never waits on a hung window
    // for longer than the timeout.
    bool windowAnswers(WindowHandle window, std::int64_t timeoutUs) override {
        const auto timeoutMs = static_cast<UINT>(std::max<std::int64_t>(1, (timeoutUs + 999) / 1000));
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(toHwnd(window), WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, timeoutMs, &result) !=
               0;
    }

    bool click(std::int32_t screenX, std::int32_t screenY, std::int32_t /*kind*/) override {
        if (!virtualScreen_) virtualScreen_ = win32::readVirtualScreen();
        // The game the run found is the only window our clicks may reach.
        clickGuard_.guardFor(found_);
        return win32::leftClickAt(screenX, screenY, *virtualScreen_, pressedUs_);
    }

    std::int64_t lastPressUs() override { return pressedUs_; }

    void movePointerTo(std::int32_t screenX, std::int32_t screenY) override {
        if (!virtualScreen_) virtualScreen_ = win32::readVirtualScreen();
        win32::movePointerTo(screenX, screenY, *virtualScreen_);
    }

    std::int64_t droppedClicks() override { return clickGuard_.dropped(); }
    std::int64_t lastInputUs() override {
        LASTINPUTINFO last{};
        last.cbSize = sizeof last;
        const std::int64_t now = win32::counterMicroseconds();
        if (!GetLastInputInfo(&last)) return now;
        // Both tick counts wrap together: their difference is the age.
        const DWORD ageMs = GetTickCount() - last.dwTime;
        return now - static_cast<std::int64_t>(ageMs) * 1000;
    }

    void wait(std::int64_t microseconds) override { win32::waitPrecisely(microseconds); }

    std::int64_t microseconds() override { return win32::counterMicroseconds(); }

    void showHint(const WindowRect& firstFrame, const WindowRect& secondFrame) override {
        hintFrames_.show(toRect(firstFrame), toRect(secondFrame));
    }

    void hideHint() override { hintFrames_.hide(); }

    // The control window does it: it gives F4 back first, so the new run can
    // take it, and closes once the new run has started.
    bool restartAsAdministrator(std::string_view millisecondsText) override {
        if (own_ == nullptr) return false;
        auto* text = new std::wstring(toWide(millisecondsText));
        // The control window takes the text over with the message and deletes it.
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
        if (PostMessageW(own_, kRestartElevatedMessage, 0, reinterpret_cast<LPARAM>(text))) return true;
        delete text;
        return false;
    }

private:
    // The control window, what it owns (message boxes), and the menus this
    // process pops up (the system menu with "保存棋盘图片"), which belong to
    // no window: what Pelmora itself shows.
    bool isOurs(HWND window) const {
        if (window == own_ || GetAncestor(window, GA_ROOTOWNER) == own_) return true;
        wchar_t className[16] = {};
        if (GetClassNameW(window, className, static_cast<int>(std::size(className))) == 0 ||
            std::wstring_view(className) != kMenuClass) {
            return false;
        }
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        return process == GetCurrentProcessId();
    }

    // The scale changes only with the monitor, and a window reaches another
    // monitor only by moving: asked again whenever the window's rectangle
    // changes (the clicks of a running game keep it still, and each look at
    // the window stays cheap).
    GameScale scaleOf(HWND window, const WindowRect& rect) {
        const bool same = window == scaleAskedFor_ && rect.left == scaleRect_.left && rect.top == scaleRect_.top &&
                          rect.right == scaleRect_.right && rect.bottom == scaleRect_.bottom;
        if (!same) {
            scaleAskedFor_ = window;
            scaleRect_ = rect;
            scale_ = readGameScale(window);
        }
        return scale_;
    }

    // A process's rights do not change while it runs: asked once per window.
    bool elevatedAboveUs(HWND window) {
        if (window != elevationAskedFor_) {
            elevationAskedFor_ = window;
            elevated_ = runsElevatedAboveUs(window);
        }
        return elevated_;
    }

    HWND own_ = nullptr;
    HWND found_ = nullptr;  // the last top-level window findWindow found
    win32::PixelBuffer screenCopy_;
    // Reading the monitors' extent costs several round trips to the Wine
    // server per value; it changes only with the monitors, so it is read
    // once per look at the board and again after WM_DISPLAYCHANGE.
    std::optional<win32::VirtualScreen> virtualScreen_;
    std::vector<std::uint32_t> windowImage_;
    HWND elevationAskedFor_ = nullptr;
    bool elevated_ = false;
    win32::HintFrames hintFrames_;
    win32::ClickGuard clickGuard_;
    std::int64_t pressedUs_ = 0;  // when the last click's press was taken
    HWND scaleAskedFor_ = nullptr;
    WindowRect scaleRect_;
    GameScale scale_;
};

}  // namespace

std::unique_ptr<Win32Desktop> makeWin32Desktop() { return std::make_unique<RealDesktop>(); }

}  // namespace pelmora
