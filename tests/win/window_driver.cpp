/*
 * Finds controls by layout name below the window kept in gWindow, which setControlWindow must set
 * before anything else is called. Actions on controls use SendMessageW, so the control has handled
 * them by the time a function returns. pressF4 instead feeds the system's keyboard input, and its
 * effect comes later.
 */
#include "window_driver.h"

#include <commctrl.h>

#include "ui/control_layout.h"

namespace pelmora::win_test {

namespace {
HWND gWindow = nullptr;
constexpr const wchar_t* kPeriodProperty = L"PelmoraPeriod";
}  // namespace

HWND controlWindow() { return gWindow; }
void setControlWindow(HWND window) { gWindow = window; }

// Null when the layout has no such name or the window has no control with its identifier.
HWND control(std::string_view layoutName) {
    const auto layout = findControlLayout(layoutName);
    return layout ? GetDlgItem(gWindow, layout->id) : nullptr;
}

std::wstring textOf(HWND window) {
    wchar_t buffer[512] = {};
    // WM_GETTEXT reaches controls of another process, which GetWindowTextW does not. Text beyond
    // 511 characters is cut, as the buffer also holds the terminator.
    const auto length = SendMessageW(window, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
    return std::wstring(buffer, static_cast<std::size_t>(length));
}

void type(std::string_view layoutName, const std::wstring& text) {
    SendMessageW(control(layoutName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void typeKeys(std::string_view layoutName, const std::wstring& text) {
    const HWND box = control(layoutName);
    // Selects everything, so the first character replaces the old text; an empty text leaves it in
    // place.
    SendMessageW(box, EM_SETSEL, 0, -1);
    for (const wchar_t key : text) SendMessageW(box, WM_CHAR, key, 0);
}

std::int32_t caretOf(std::string_view layoutName) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(control(layoutName), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<std::int32_t>(end);
}

void click(std::string_view layoutName) { SendMessageW(control(layoutName), BM_CLICK, 0, 0); }

void moveSliderTo(std::int32_t position) {
    // What a drag does: the slider takes the position, then tells its parent
    // where the thumb was let go and that the scrolling ended.
    const HWND slider = control("speedSlider");
    // TBM_SETPOS does not notify the parent, hence the two WM_HSCROLL messages after it. The
    // position travels in a 16-bit half of wParam.
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    SendMessageW(gWindow, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
    SendMessageW(gWindow, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
}

void pressKeyOnSlider(UINT virtualKey) {
    // The slider handles the key itself and reports the move to its parent.
    const HWND slider = control("speedSlider");
    SendMessageW(slider, WM_KEYDOWN, virtualKey, 1);
    // The two top bits of lParam mark a key that was down and is now released.
    SendMessageW(slider, WM_KEYUP, virtualKey, 0xC0000001);
}

std::int32_t sliderPosition() {
    return static_cast<std::int32_t>(SendMessageW(control("speedSlider"), TBM_GETPOS, 0, 0));
}

bool isEnabled(std::string_view layoutName) { return IsWindowEnabled(control(layoutName)) != FALSE; }

bool isChecked(std::string_view layoutName) {
    return SendMessageW(control(layoutName), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void pressF4() {
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_F4;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // Both events go in one call, so no other input falls between press and release.
    SendInput(2, keys, sizeof(INPUT));
}

std::int32_t timerPeriod() {
    // A missing property reads as 0, which callers take as a stopped timer.
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(GetPropW(gWindow, kPeriodProperty)));
}

RECT clientRectOf(std::string_view layoutName) {
    RECT rect{};
    GetWindowRect(control(layoutName), &rect);
    // Treats the rectangle as its two corner points and moves both from screen to client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, gWindow, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace pelmora::win_test
